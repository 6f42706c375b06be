#include "pack/XmlElement.h"

namespace kv::pack {

std::string XmlElement::attribute(std::string_view key, std::string_view fallback) const
{
    for (const auto& [k, v] : attributes)
        if (k == key)
            return v;
    return std::string(fallback);
}

const XmlElement* XmlElement::child(std::string_view childName) const
{
    for (const auto& c : children)
        if (c->name == childName)
            return c.get();
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(std::string_view childName) const
{
    std::vector<const XmlElement*> out;
    for (const auto& c : children)
        if (c->name == childName)
            out.push_back(c.get());
    return out;
}

std::string XmlElement::textOf(std::string_view childName) const
{
    const XmlElement* c = child(childName);
    if (!c)
        return {};
    if (const XmlElement* t = c->child("text"))
        return t->text;
    return c->text;
}

}
