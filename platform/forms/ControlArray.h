#pragma once

// A control array: controls (or menu items) of one name told apart by an
// index. The elements that exist at design time live as long as the form
// object; run-time elements are created with load(i) and removed with
// unload(i) or when the form unloads.
//
// A run-time element is a copy of the element with the lowest index as it is at
// that moment (size, place, container, picture, font, colours, handlers), it
// starts hidden, and it raises its events to the same handlers with its own
// index. A new control sits in the z-order just above the element it copies,
// so that what lies over what between arrays stays as designed; a new menu
// item follows the element with the next lower index.
//
// Errors: indexing an element that does not exist and unloading a missing one
// raise 340; loading an element that exists raises 360; unloading a design
// element raises 362.
//
// Thread: the GUI thread.

#include "platform/forms/Form.h"
#include "platform/forms/FormObject.h"
#include "platform/forms/RuntimeError.h"

#include <QString>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <type_traits>

namespace forms {

class ControlArrayBase {
public:
    virtual ~ControlArrayBase() = default;
    virtual void removeRunTimeElements() = 0;
};

template <typename T>
class ControlArray final : public ControlArrayBase {
public:
    // Design elements with the given indexes.
    ControlArray(Form& form, QString name, std::initializer_list<int> designIndexes)
        : m_form(form)
        , m_name(std::move(name))
    {
        for (int index : designIndexes)
            create(index, true);
        m_form.registerArray(*this);
    }

    // Design elements 0 to count - 1.
    ControlArray(Form& form, QString name, int count)
        : m_form(form)
        , m_name(std::move(name))
    {
        for (int index = 0; index < count; ++index)
            create(index, true);
        m_form.registerArray(*this);
    }

    ~ControlArray() override { m_form.unregisterArray(*this); }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    const QString& name() const { return m_name; }

    T& operator[](int index) const
    {
        const auto found = m_elements.find(index);
        if (found == m_elements.end())
            raiseMissing(index);
        return *found->second;
    }

    bool exists(int index) const { return m_elements.count(index) != 0; }
    int count() const { return static_cast<int>(m_elements.size()); }
    // Lowest and highest index (error 9 on an empty array).
    int lBound() const
    {
        if (m_elements.empty())
            raiseError(errors::SubscriptOutOfRange);
        return m_elements.begin()->first;
    }
    int uBound() const
    {
        if (m_elements.empty())
            raiseError(errors::SubscriptOutOfRange);
        return m_elements.rbegin()->first;
    }

    // Sets one event of every element that exists now ("PhButton.setHandler(
    // &CommandButton::click, [this](int Index) { ... })"); run-time elements
    // copy it from the element they copy.
    template <typename EventT, typename Owner, typename Handler>
    void setHandler(EventT Owner::*event, Handler handler)
    {
        static_assert(std::is_base_of_v<Owner, T>, "an event of the element's kind");
        for (auto& [index, element] : m_elements)
            (*element).*event = handler;
    }

    void load(int index)
    {
        m_form.ensureLoaded();
        if (exists(index))
            raiseError(errors::ObjectAlreadyLoaded);
        if (m_elements.empty())
            raiseMissing(index);
        const T& first = *m_elements.begin()->second;
        const T* previous = &first;
        for (const auto& [existing, element] : m_elements) {
            if (existing < index)
                previous = element.get();
        }
        FormObject& element = create(index, false);
        element.resetProperties();
        element.copyAsArrayElement(first, *previous);
        if (m_form.isLoaded())
            element.realize();
    }

    void unload(int index)
    {
        m_form.ensureLoaded();
        if (!exists(index))
            raiseMissing(index);
        if (m_design.count(index) != 0)
            raiseError(errors::CannotUnloadDesignElement);
        m_elements.erase(index);
    }

    void removeRunTimeElements() override
    {
        std::erase_if(m_elements, [this](const auto& entry) { return m_design.count(entry.first) == 0; });
    }

    // Iteration over the elements in index order.
    template <typename F>
    void forEach(F&& visit) const
    {
        for (const auto& [index, element] : m_elements)
            visit(*element);
    }

private:
    T& create(int index, bool design)
    {
        auto element = std::make_unique<T>(m_form, m_name);
        static_cast<FormObject&>(*element).m_index = index;
        T& result = *element;
        m_elements.emplace(index, std::move(element));
        if (design)
            m_design.insert(index);
        return result;
    }

    [[noreturn]] void raiseMissing(int index) const
    {
        raiseError(errors::ControlArrayElementMissing,
                   QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    }

    Form& m_form;
    QString m_name;
    std::map<int, std::unique_ptr<T>> m_elements;
    std::set<int> m_design;
};

} // namespace forms
