/*
 * A tree of descriptor values: words hold their text and lists own their children through
 * unique_ptr. Copying is always deep, with Duplicate cloning each node whatever its class, and
 * IsList tells a caller which class to cast a node to.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vexo
{

// A value of the font descriptor language: one word (kept with its quotes as written) or an
// ordered list of values.
class DataElement
{
public:
    virtual ~DataElement() = default;
    // Returns a new tree with no nodes shared with this one.
    virtual std::unique_ptr<DataElement> Duplicate() const = 0; // deep copy
    virtual bool IsList() const = 0;
};

class SingleDataElement : public DataElement
{
public:
    SingleDataElement() = default;
    // Stores the text as given, quotes included.
    explicit SingleDataElement(std::string text) : value(std::move(text)) {}

    std::unique_ptr<DataElement> Duplicate() const override
    {
        return std::make_unique<SingleDataElement>(value);
    }
    bool IsList() const override { return false; }

    std::string value;
};

class ListDataElement : public DataElement
{
public:
    ListDataElement() = default;
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement& other);
    ListDataElement(ListDataElement&&) = default;
    ListDataElement& operator=(ListDataElement&&) = default;

    std::unique_ptr<DataElement> Duplicate() const override
    {
        // Uses the copy constructor, so the nested elements are duplicated as well.
        return std::make_unique<ListDataElement>(*this);
    }
    bool IsList() const override { return true; }

    size_t Size() const { return elements.size(); }
    // `i` must be below Size(); the element stays owned by the list.
    const DataElement& operator[](size_t i) const { return *elements[i]; }
    void Add(std::unique_ptr<DataElement> element) { elements.push_back(std::move(element)); }
    void AddWord(std::string word)
    {
        elements.push_back(std::make_unique<SingleDataElement>(std::move(word)));
    }

    std::vector<std::unique_ptr<DataElement>> elements; // owned, in order
};

// Each child is cloned through Duplicate, because unique_ptr cannot be copied.
inline ListDataElement::ListDataElement(const ListDataElement& other)
{
    elements.reserve(other.elements.size());
    for (const auto& element : other.elements)
        elements.push_back(element->Duplicate());
}

inline ListDataElement& ListDataElement::operator=(const ListDataElement& other)
{
    if (this != &other)
    {
        // The copy is built in full first, so this list is only replaced once duplication has
        // finished.
        ListDataElement copy(other);
        elements = std::move(copy.elements);
    }
    return *this;
}

} // namespace Vexo
