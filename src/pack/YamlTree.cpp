#include "pack/YamlTree.h"

#include "pack/YamlBlockReader.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <yaml.h>

namespace kv::pack {

namespace {

constexpr std::size_t kNodeBlock = 4096;
constexpr std::size_t kItemBlock = 16384;
constexpr std::size_t kByteBlock = 64 * 1024;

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
    explicit Parser(std::string_view text)
    {
        yaml_parser_initialize(&m_parser);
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
    yaml_parser_t m_parser;
    yaml_event_t m_event;
    bool m_haveEvent { false };
};

}

std::string_view YamlNode::ScalarView() const
{
    if (!m_data || m_data->kind != Kind::Scalar)
        return {};
    return { m_data->text, m_data->size };
}

std::size_t YamlNode::size() const
{
    if (!m_data)
        return 0;
    if (m_data->kind == Kind::Sequence)
        return m_data->size;
    if (m_data->kind == Kind::Map)
        return m_data->size / 2;
    return 0;
}

YamlNode YamlNode::operator[](std::size_t i) const
{
    if (!m_data || m_data->kind != Kind::Sequence || i >= m_data->size)
        return YamlNode();
    return YamlNode(m_data->items[i]);
}

YamlNode::Iterator YamlNode::begin() const
{
    if (!m_data || m_data->kind != Kind::Map)
        return Iterator(nullptr);
    return Iterator(m_data->items);
}

YamlNode::Iterator YamlNode::end() const
{
    if (!m_data || m_data->kind != Kind::Map)
        return Iterator(nullptr);
    return Iterator(m_data->items + m_data->size);
}

YamlNode::Data& YamlTree::newNode()
{
    if (m_nodes.empty() || m_nodes.back().size() == m_nodes.back().capacity()) {
        m_nodes.emplace_back();
        m_nodes.back().reserve(kNodeBlock);
    }
    return m_nodes.back().emplace_back();
}

const char* YamlTree::keep(std::string_view bytes)
{
    if (bytes.empty())
        return "";
    if (bytes.size() > m_byteRoom) {
        const std::size_t room = std::max(bytes.size(), kByteBlock);
        m_byteBlocks.emplace_back(new char[room]);
        m_byteNext = m_byteBlocks.back().get();
        m_byteRoom = room;
    }
    char* at = m_byteNext;
    std::memcpy(at, bytes.data(), bytes.size());
    m_byteNext += bytes.size();
    m_byteRoom -= bytes.size();
    return at;
}

void YamlTree::takeItems(YamlNode::Data& node, std::size_t from)
{
    const std::size_t count = m_pending.size() - from;
    node.size = count;
    if (count == 0)
        return;
    if (count > m_itemRoom) {
        const std::size_t room = std::max(count, kItemBlock);
        m_itemBlocks.emplace_back(new const YamlNode::Data*[room]);
        m_itemNext = m_itemBlocks.back().get();
        m_itemRoom = room;
    }
    std::copy(m_pending.begin() + static_cast<std::ptrdiff_t>(from), m_pending.end(), m_itemNext);
    node.items = m_itemNext;
    m_itemNext += count;
    m_itemRoom -= count;
    m_pending.resize(from);
}

void YamlTree::clear()
{
    m_nodes.clear();
    m_itemBlocks.clear();
    m_itemNext = nullptr;
    m_itemRoom = 0;
    m_byteBlocks.clear();
    m_byteNext = nullptr;
    m_byteRoom = 0;
    m_pending.clear();
    m_root = YamlNode();
    m_problem.clear();
    m_problemMark = {};
}

bool YamlTree::parse(std::string text, Reader reader)
{
    clear();
    m_text = std::move(text);
    if (reader == Reader::Block) {
        if (YamlBlockReader(*this).read(m_text)) {
            m_readBy = Reader::Block;
            return true;
        }
        clear();  // outside the subset: read again from the start
    }
    m_readBy = Reader::General;
    return parseGeneral();
}

bool YamlTree::parseGeneral()
{
    Parser parser(m_text);
    struct Open {
        YamlNode::Data* node;
        std::size_t from;    // its first item in m_pending
        std::string anchor;  // "" for none
    };
    std::vector<Open> open;  // the mappings and sequences being read
    std::map<std::string, const YamlNode::Data*, std::less<>> anchors;

    // Adds a finished node to the container it sits in, or makes it the root.
    auto place = [&](const YamlNode::Data* node) {
        if (open.empty())
            m_root = YamlNode(node);
        else
            m_pending.push_back(node);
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
                node.text = keep({ reinterpret_cast<const char*>(event->data.scalar.value), event->data.scalar.length });
                node.size = event->data.scalar.length;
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
            open.push_back({ &node, m_pending.size(), name ? reinterpret_cast<const char*>(name) : "" });
            break;
        }
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT: {
            Open done = std::move(open.back());
            open.pop_back();
            takeItems(*done.node, done.from);
            // Named once complete, so no node can hold itself.
            if (!done.anchor.empty())
                anchors[done.anchor] = done.node;
            place(done.node);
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
