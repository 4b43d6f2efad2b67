/*
 * Keeps an object listed with its form from construction to destruction; touch() has the form load
 * itself if needed.
 */
#include "platform/forms/FormObject.h"

#include "platform/forms/Form.h"

#include <utility>

namespace forms {

FormObject::FormObject(Form& form, QString name)
    : m_form(form)
    , m_name(std::move(name))
{
    m_form.registerObject(*this);
}

FormObject::~FormObject()
{
    m_form.unregisterObject(*this);
}

void FormObject::touch() const
{
    m_form.ensureLoaded();
}

} // namespace forms
