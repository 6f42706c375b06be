#include "pack/YamlTree.h"

#include <cstring>
#include <map>
#include <yaml.h>

namespace kv::pack {

namespace {

const std::string kEmpty;

YamlMark markOf(const yaml_mark_t& mark)
{
    return { static_cast<int>(mark.line), static_cast<int>(mark.column) };
}

bool isNullScalar(const yaml_event_t& event)
{
    if (event.data.scalar.tag || !event.data.scalar.plain_implicit || event.data.scalar.style != YAML_PLAIN_SCALAR_STYLE)
        return false;
    std::string_view value(reinterpret_cast<const char*>(event.data.scalar.value), event.data.scalar.length);
    return value.empty() || value == "~" || value == "null" || value == "Null" || value == "NULL";
}

// Owns the parser and the current event, whatever way the reading ends.
class Parser {
public:
    Parser(std::string_view text, std::istream* in)
    {
        yaml_parser_initialize(&m_parser);
        if (in)
            yaml_parser_set_input(&m_parser, &Parser::readFrom, in);
        else
            yaml_parser_set_input_string(&m_parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    ~Parser()
    {
        if (m_haveEvent)
            yaml_event_delete(&m_event);
        yaml_parser_delete(&m_parser);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // The next event, or null with the parser's problem.
    const yaml_event_t* next()
    {
        if (m_haveEvent)
            yaml_event_delete(&m_event);
        m_haveEvent = yaml_parser_parse(&m_parser, &m_event) == 1;
        return m_haveEvent ? &m_event : nullptr;
    }
    const yaml_parser_t& state() const { return m_parser; }

private:
    // The parser's read handler: as many bytes as there are, up to `size`; 0 at the end.
    static int readFrom(void* data, unsigned char* buffer, size_t size, size_t* sizeRead)
    {
        auto& in = *static_cast<std::istream*>(data);
        in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(size));
        *sizeRead = static_cast<size_t>(in.gcount());
        return in.bad() ? 0 : 1;
    }

    yaml_parser_t m_parser;
    yaml_event_t m_event;
    bool m_haveEvent { false };
};

}

const std::string& YamlNode::Scalar() const
{
    return m_data && m_data->kind == Kind::Scalar ? m_data->scalar : kEmpty;
}

std::size_t YamlNode::size() const
{
    if (!m_data)
        return 0;
    if (m_data->kind == Kind::Sequence)
        return m_data->items.size();
    if (m_data->kind == Kind::Map)
        return m_data->items.size() / 2;
    return 0;
}

YamlNode YamlNode::operator[](std::size_t i) const
{
    if (!m_data || m_data->kind != Kind::Sequence || i >= m_data->items.size())
        return YamlNode();
    return YamlNode(m_data->items[i]);
}

YamlNode::Iterator YamlNode::begin() const
{
    if (!m_data || m_data->kind != Kind::Map)
        return Iterator(nullptr);
    return Iterator(m_data->items.data());
}

YamlNode::Iterator YamlNode::end() const
{
    if (!m_data || m_data->kind != Kind::Map)
        return Iterator(nullptr);
    return Iterator(m_data->items.data() + m_data->items.size());
}

YamlNode::Data& YamlTree::newNode()
{
    constexpr std::size_t kBlock = 4096;
    if (m_nodes.empty() || m_nodes.back().size() == m_nodes.back().capacity()) {
        m_nodes.emplace_back();
        m_nodes.back().reserve(kBlock);
    }
    return m_nodes.back().emplace_back();
}

bool YamlTree::parse(std::string_view text)
{
    return parseInput(text, nullptr);
}

bool YamlTree::parse(std::istream& in)
{
    return parseInput({}, &in);
}

bool YamlTree::parseInput(std::string_view text, std::istream* in)
{
    m_nodes.clear();
    m_root = YamlNode();
    m_problem.clear();
    Parser parser(text, in);
    std::vector<YamlNode::Data*> open;  // the mappings and sequences being read
    std::vector<std::string> openAnchors;  // their anchors ("" for none)
    std::map<std::string, const YamlNode::Data*, std::less<>> anchors;

    // Adds a finished node to the container it sits in, or makes it the root.
    auto place = [&](const YamlNode::Data* node) {
        if (open.empty())
            m_root = YamlNode(node);
        else
            open.back()->items.push_back(node);
    };
    auto anchor = [&](const yaml_char_t* name, const YamlNode::Data* node) {
        if (name)
            anchors[reinterpret_cast<const char*>(name)] = node;
    };

    while (const yaml_event_t* event = parser.next()) {
        switch (event->type) {
        case YAML_DOCUMENT_END_EVENT:
        case YAML_STREAM_END_EVENT:
            return true;  // the first document is the source; anything after it is not read
        case YAML_SCALAR_EVENT: {
            YamlNode::Data& node = newNode();
            node.mark = markOf(event->start_mark);
            if (!isNullScalar(*event)) {
                node.kind = YamlNode::Kind::Scalar;
                node.scalar.assign(reinterpret_cast<const char*>(event->data.scalar.value), event->data.scalar.length);
            }
            anchor(event->data.scalar.anchor, &node);
            place(&node);
            break;
        }
        case YAML_SEQUENCE_START_EVENT:
        case YAML_MAPPING_START_EVENT: {
            YamlNode::Data& node = newNode();
            node.kind = event->type == YAML_SEQUENCE_START_EVENT ? YamlNode::Kind::Sequence : YamlNode::Kind::Map;
            node.mark = markOf(event->start_mark);
            const yaml_char_t* name = event->type == YAML_SEQUENCE_START_EVENT ? event->data.sequence_start.anchor
                                                                               : event->data.mapping_start.anchor;
            open.push_back(&node);
            openAnchors.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
            break;
        }
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT: {
            YamlNode::Data* node = open.back();
            open.pop_back();
            node->items.shrink_to_fit();  // complete: the room left for more would be held for nothing
            // Named once complete, so no node can hold itself.
            if (!openAnchors.back().empty())
                anchors[openAnchors.back()] = node;
            openAnchors.pop_back();
            place(node);
            break;
        }
        case YAML_ALIAS_EVENT: {
            auto found = anchors.find(reinterpret_cast<const char*>(event->data.alias.anchor));
            if (found == anchors.end()) {
                m_problem = "unknown anchor";
                m_problemMark = markOf(event->start_mark);
                return false;
            }
            place(found->second);
            break;
        }
        default:
            break;
        }
    }
    const yaml_parser_t& state = parser.state();
    m_problem = state.problem ? state.problem : "the text is not YAML";
    if (state.context)
        m_problem = std::string(state.context) + ": " + m_problem;
    m_problemMark = markOf(state.problem_mark);
    return false;
}

}
