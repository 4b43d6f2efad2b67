#pragma once

// Anything that belongs to a form and lives and dies with its loading:
// controls, menus, timers and common dialogs. The C++ object lives as long as
// the form object; what the user sees (its Qt side) exists only while the form
// is loaded. Every load puts the object back to its design values (the form's
// design() sets them), so nothing typed survives a close.
//
// Touching any property of an object loads its form, as referencing a control
// of an unloaded form does in the run-time.
//
// Thread: the GUI thread.

#include <QString>

namespace forms {

class Form;
template <typename T>
class ControlArray;

class FormObject {
public:
    FormObject(Form& form, QString name);
    virtual ~FormObject();
    FormObject(const FormObject&) = delete;
    FormObject& operator=(const FormObject&) = delete;

    Form& form() const { return m_form; }
    const QString& name() const { return m_name; }
    // The element's index in its control array, -1 for a single object.
    int index() const { return m_index; }

protected:
    friend class Form;
    template <typename T>
    friend class ControlArray;

    // Loads the form if it is not loaded.
    void touch() const;
    bool isRealized() const { return m_realized; }

    // Back to the kind's defaults, before the form's design() runs.
    virtual void resetProperties() = 0;
    // Builds the Qt side from the current properties (the form is loading).
    virtual void realize() = 0;
    // Drops the Qt side (the form is unloading or the element is removed).
    virtual void unrealize() = 0;
    // A run-time array element takes the properties and handlers of element
    // `first` as they are now; `previous` is the element with the next lower
    // index (menus are inserted after it).
    virtual void copyAsArrayElement(const FormObject& first, const FormObject& previous) = 0;

    void setRealized(bool realized) { m_realized = realized; }

private:
    Form& m_form;
    QString m_name;
    int m_index = -1;
    bool m_realized = false;
};

} // namespace forms
