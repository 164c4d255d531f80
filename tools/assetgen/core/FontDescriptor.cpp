/*
 * Parses a font descriptor script into a FontDescriptor and answers metric queries on the result.
 * Parse cuts the text into statements at semicolons outside quotes, drops lines that start with
 * '#', and feeds each statement to an Interpreter. It stops at the first error and reports its
 * line number. The Interpreter splits a statement into words and nested lists, resolves names
 * through its DEFINE table, and applies the command to the descriptor's layers, which it indexes
 * by upper-cased name. An optional imageSize callback, given the user pointer, checks layer images
 * and supplies their size for bounds checks.
 */
#include "tools/assetgen/core/FontDescriptor.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace assetgen
{

namespace
{

// A parsed element: a word (kept with its quotes) or a list.
struct Element
{
    // Chosen by isList: a word element uses only word, a list element uses only items.
    bool isList = false;
    std::string word;
    std::vector<Element> items;
};

// ASCII upper-casing. Commands, define names and layer names are all compared through it, which
// makes them case-insensitive.
std::string Upper(std::string s)
{
    for (char& c : s)
    {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// A word is a literal when it starts like a number or a quote. Every other word is a name to be
// looked up.
bool IsLiteral(const std::string& w)
{
    if (w.empty())
    {
        return false;
    }
    const char c = w[0];
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '\'' || c == '"';
}

// Strips the surrounding quotes and turns a doubled quote inside into one, so 'it''s' gives it's.
// A word that does not start with a quote comes back unchanged. The last character is dropped
// without being checked.
std::string Unquote(const std::string& w)
{
    if (w.size() < 2 || (w[0] != '\'' && w[0] != '"'))
    {
        return w;
    }
    const char q = w[0];
    std::string out;
    for (size_t i = 1; i + 1 < w.size(); ++i)
    {
        out += w[i];
        if (w[i] == q && i + 2 < w.size() && w[i + 1] == q)
        {
            ++i;
        }
    }
    return out;
}

// Reads decimal or 0x-prefixed hexadecimal with an optional leading minus: "0x1F" gives 31 and
// "-12" gives -12. Any other character, or a bare "0x" or "-", fails. out is written only on
// success.
bool ReadInt(const std::string& w, int& out)
{
    if (w.empty())
    {
        return false;
    }
    size_t i = 0;
    bool neg = false;
    if (w[0] == '-')
    {
        neg = true;
        i = 1;
    }
    long v = 0;
    int base = 10;
    if (w.size() > i + 1 && w[i] == '0' && (w[i + 1] == 'x' || w[i + 1] == 'X'))
    {
        base = 16;
        i += 2;
    }
    if (i >= w.size())
    {
        return false;
    }
    for (; i < w.size(); ++i)
    {
        const int d = std::isdigit(static_cast<unsigned char>(w[i])) ? w[i] - '0'
                      : base == 16 && std::isxdigit(static_cast<unsigned char>(w[i]))
                          ? std::tolower(w[i]) - 'a' + 10
                          : -1;
        if (d < 0)
        {
            return false;
        }
        v = v * base + d;
    }
    out = static_cast<int>(neg ? -v : v);
    return true;
}

// Accepts only digits with an optional fraction and leading minus, such as "1", "0.5" or "-2.25".
// Forms like ".5", "1e3" and "+1" are rejected before std::stof sees them.
bool ReadReal(const std::string& w, float& out)
{
    size_t i = 0;
    if (i < w.size() && w[i] == '-')
    {
        ++i;
    }
    const size_t start = i;
    while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i])))
    {
        ++i;
    }
    if (i == start)
    {
        return false;
    }
    if (i < w.size() && w[i] == '.')
    {
        ++i;
        while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i])))
        {
            ++i;
        }
    }
    if (i != w.size())
    {
        return false;
    }
    out = std::stof(w);
    return true;
}

class Interpreter
{
public:
    // imageSize may be null; images are then neither checked nor measured.
    Interpreter(FontDescriptor& font_, bool (*imageSize_)(const std::string&, int&, int&, void*), void* user_)
        : font(font_), imageSize(imageSize_), user(user_)
    {
    }

    // The first element must be a word naming the command, and the rest become its parameters. A
    // blank statement is accepted and does nothing, which covers Parse's final statement when the
    // text ends with ';'.
    bool Run(const std::string& statement, std::string& error)
    {
        std::vector<Element> elements;
        if (!Split(statement, elements, error))
        {
            return false;
        }
        if (elements.empty())
        {
            return true;
        }
        if (elements[0].isList)
        {
            error = "Missing Command";
            return false;
        }
        const std::string cmd = Upper(elements[0].word);
        std::vector<Element> p(elements.begin() + 1, elements.end());
        return Execute(cmd, p, error);
    }

private:
    // Builds the element tree with a stack of the vectors being filled: '(' appends an empty list
    // and pushes its items, and ')' pops back to the parent. Words end at spaces, tabs, newlines,
    // commas and parentheses. Quotes stay in the word and hide separators until the matching
    // quote. A backslash adds the next character as is, inside or outside quotes, and is itself
    // dropped. For example, a ("b c", d) gives the word a and a list of "b c" (quotes kept) and d.
    bool Split(const std::string& text, std::vector<Element>& out, std::string& error)
    {
        std::vector<std::vector<Element>*> stack{&out};
        std::vector<std::unique_ptr<Element>> open;
        std::string word;
        bool haveWord = false;
        char quote = 0;
        auto flush = [&]()
        {
            if (haveWord)
            {
                Element e;
                e.word = word;
                stack.back()->push_back(std::move(e));
                word.clear();
                haveWord = false;
            }
        };
        for (size_t i = 0; i < text.size(); ++i)
        {
            const char c = text[i];
            if (c == '\\' && i + 1 < text.size())
            {
                word += text[++i];
                haveWord = true;
                continue;
            }
            if (quote != 0)
            {
                word += c;
                if (c == quote)
                {
                    quote = 0;
                }
                continue;
            }
            if (c == '\'' || c == '"')
            {
                quote = c;
                word += c;
                haveWord = true;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\n' || c == ',')
            {
                flush();
                continue;
            }
            if (c == '(')
            {
                // A list must follow a separator, so a(b) is an error rather than a word followed
                // by a list.
                if (haveWord)
                {
                    error = "Unexpected List Start";
                    return false;
                }
                Element list;
                list.isList = true;
                stack.back()->push_back(std::move(list));
                stack.push_back(&stack.back()->back().items);
                continue;
            }
            if (c == ')')
            {
                flush();
                // The bottom entry is the statement itself, so a ')' with no open list is an
                // error.
                if (stack.size() < 2)
                {
                    error = "Unexpected List End";
                    return false;
                }
                stack.pop_back();
                continue;
            }
            word += c;
            haveWord = true;
        }
        if (quote == '\'')
        {
            error = "Unterminated Single Quotes";
            return false;
        }
        if (quote == '"')
        {
            error = "Unterminated Double Quotes";
            return false;
        }
        flush();
        if (stack.size() > 1)
        {
            error = "Unterminated List";
            return false;
        }
        return true;
    }

    // Resolves an element to values. Lists are resolved item by item and literals lose their
    // quotes. Other words are looked up in the DEFINE table by upper-cased name, and an unknown
    // name fails.
    bool Deref(const Element& e, Element& out, std::string& error)
    {
        if (e.isList)
        {
            out.isList = true;
            out.items.clear();
            for (const Element& item : e.items)
            {
                Element d;
                if (!Deref(item, d, error))
                {
                    return false;
                }
                out.items.push_back(std::move(d));
            }
            return true;
        }
        if (IsLiteral(e.word))
        {
            out = e;
            out.word = Unquote(e.word);
            return true;
        }
        auto it = defines.find(Upper(e.word));
        if (it == defines.end())
        {
            error = "Unable to Dereference \"" + e.word + "\"";
            return false;
        }
        out = it->second;
        return true;
    }

    // A list parameter may be written inline or as the name of a define that holds a list. A
    // literal, or a define holding a word, is rejected.
    bool List(const Element& e, Element& out, std::string& error)
    {
        if (!e.isList)
        {
            auto it = defines.find(Upper(e.word));
            if (IsLiteral(e.word) || it == defines.end() || !it->second.isList)
            {
                error = "Invalid Paramater Type";
                return false;
            }
            out = it->second;
            return true;
        }
        return Deref(e, out, error);
    }

    // Only literal words are read as integers; names are not looked up, so a define cannot stand
    // for a number here.
    bool Int(const Element& e, int& v, std::string& error)
    {
        if (e.isList || !IsLiteral(e.word) || !ReadInt(e.word, v))
        {
            error = "Invalid Paramater Type";
            return false;
        }
        return true;
    }

    // The returned pointer is into font.layers. It stays usable only until another layer is
    // appended, and no single command both appends and uses a layer.
    DescriptorLayer* Layer(const Element& e, std::string& error)
    {
        if (!e.isList)
        {
            auto it = layerNames.find(Upper(e.word));
            if (it != layerNames.end())
            {
                return &font.layers[it->second];
            }
        }
        error = "Undefined Layer";
        return nullptr;
    }

    bool Count(const std::vector<Element>& p, size_t n, std::string& error)
    {
        if (p.size() != n)
        {
            error = "Invalid Number of Parameters";
            return false;
        }
        return true;
    }

    // Each item must be exactly one character once resolved, so keys are written quoted, as in
    // ('a', 'b'), or as single digits.
    bool Chars(const Element& list, std::vector<unsigned char>& out, std::string& error)
    {
        for (const Element& item : list.items)
        {
            if (item.isList || item.word.size() != 1)
            {
                error = "Invalid Paramater Type";
                return false;
            }
            out.push_back(static_cast<unsigned char>(item.word[0]));
        }
        return true;
    }

    bool Execute(const std::string& cmd, const std::vector<Element>& p, std::string& error)
    {
        // The name must be a word that is not a literal. A list value is resolved now, so later
        // redefinitions of the names it used do not change it. A word naming an existing define
        // copies that define's value, and any other word is stored as written, quotes included.
        // Redefining a name replaces its value.
        if (cmd == "DEFINE")
        {
            if (!Count(p, 2, error))
            {
                return false;
            }
            if (p[0].isList || IsLiteral(p[0].word))
            {
                error = "Invalid Paramater Type";
                return false;
            }
            Element value;
            if (p[1].isList)
            {
                if (!Deref(p[1], value, error))
                {
                    return false;
                }
            }
            else
            {
                auto it = defines.find(Upper(p[1].word));
                value = (!IsLiteral(p[1].word) && it != defines.end()) ? it->second : p[1];
            }
            defines[Upper(p[0].word)] = value;
            return true;
        }
        if (cmd == "SETDEFAULTPOINTSIZE")
        {
            return Count(p, 1, error) && Int(p[0], font.defaultPointSize, error);
        }
        // The layer keeps its name as written. emplace does not replace an existing entry, so a
        // second layer with the same upper-cased name is still appended, but the name keeps
        // referring to the first layer.
        if (cmd == "CREATELAYER")
        {
            if (!Count(p, 1, error))
            {
                return false;
            }
            DescriptorLayer layer;
            layer.name = p[0].word;
            font.layers.push_back(layer);
            layerNames.emplace(Upper(p[0].word), font.layers.size() - 1);
            return true;
        }
        // Every other command must start with LAYER and name an existing layer as its first
        // parameter.
        if (cmd.rfind("LAYER", 0) != 0)
        {
            error = "Unknown Command";
            return false;
        }
        if (p.empty())
        {
            error = "Invalid Number of Parameters";
            return false;
        }
        DescriptorLayer* layer = Layer(p[0], error);
        if (layer == nullptr)
        {
            return false;
        }
        // Shared form of the single-integer setters: the layer, then one integer literal.
        auto intCmd = [&](int& field) { return Count(p, 2, error) && Int(p[1], field, error); };
        if (cmd == "LAYERSETASCENT")
        {
            return intCmd(layer->ascent);
        }
        if (cmd == "LAYERSETASCENTPADDING")
        {
            return intCmd(layer->ascentPadding);
        }
        if (cmd == "LAYERSETLINESPACINGOFFSET")
        {
            return intCmd(layer->lineSpacingOffset);
        }
        if (cmd == "LAYERSETSPACING")
        {
            return intCmd(layer->spacing);
        }
        if (cmd == "LAYERSETBASEORDER")
        {
            return intCmd(layer->baseOrder);
        }
        // Only draw modes 0 and 1 are accepted.
        if (cmd == "LAYERSETDRAWMODE")
        {
            if (!intCmd(layer->drawMode))
            {
                return false;
            }
            if (layer->drawMode != 0 && layer->drawMode != 1)
            {
                error = "Invalid Paramater Type";
                return false;
            }
            return true;
        }
        // The image may be given as a literal or a bare word and is stored unquoted. With a
        // callback, an image it cannot load fails the command; without one, any name is taken.
        if (cmd == "LAYERSETIMAGE")
        {
            if (!Count(p, 2, error) || p[1].isList)
            {
                error = error.empty() ? "Invalid Paramater Type" : error;
                return false;
            }
            layer->image = Unquote(p[1].word);
            int w = 0;
            int h = 0;
            if (imageSize != nullptr && !imageSize(layer->image, w, h, user))
            {
                error = "Failed to Load Image";
                return false;
            }
            return true;
        }
        // Takes a list of exactly four reals, inline or through a define, written into colorMult
        // in order.
        if (cmd == "LAYERSETCOLORMULT")
        {
            Element list;
            if (!Count(p, 2, error) || !List(p[1], list, error))
            {
                return false;
            }
            if (list.items.size() != 4)
            {
                error = "Invalid Paramater Type";
                return false;
            }
            for (int i = 0; i < 4; ++i)
            {
                if (list.items[i].isList || !ReadReal(list.items[i].word, layer->colorMult[i]))
                {
                    error = "Invalid Paramater Type";
                    return false;
                }
            }
            return true;
        }
        // Takes a list of two integers, x then y.
        if (cmd == "LAYERSETOFFSET")
        {
            Element list;
            if (!Count(p, 2, error) || !List(p[1], list, error) || list.items.size() != 2 ||
                !Int(list.items[0], layer->offsetX, error) || !Int(list.items[1], layer->offsetY, error))
            {
                error = error.empty() ? "Invalid Paramater Type" : error;
                return false;
            }
            return true;
        }
        // These four commands take a key list and a value list of equal length and pair their
        // items by position.
        if (cmd == "LAYERSETCHARWIDTHS" || cmd == "LAYERSETIMAGEMAP" || cmd == "LAYERSETCHAROFFSETS" ||
            cmd == "LAYERSETKERNINGPAIRS")
        {
            Element keys;
            Element values;
            if (!Count(p, 3, error) || !List(p[1], keys, error) || !List(p[2], values, error))
            {
                return false;
            }
            if (keys.items.size() != values.items.size())
            {
                error = "List Size Mismatch";
                return false;
            }
            // Each key is a two-character word: the first and second character of the pair. The
            // value is stored as a signed char. For example, key 'AV' with value -2 reduces the
            // advance of V after A by 2 in StringWidth.
            if (cmd == "LAYERSETKERNINGPAIRS")
            {
                for (size_t i = 0; i < keys.items.size(); ++i)
                {
                    int v = 0;
                    if (keys.items[i].isList || keys.items[i].word.size() != 2 ||
                        !Int(values.items[i], v, error))
                    {
                        error = "Invalid Paramater Type";
                        return false;
                    }
                    const auto a = static_cast<unsigned char>(keys.items[i].word[0]);
                    const auto b = static_cast<unsigned char>(keys.items[i].word[1]);
                    layer->chars[a].kerning[b] = static_cast<signed char>(v);
                }
                return true;
            }
            std::vector<unsigned char> chars;
            if (!Chars(keys, chars, error))
            {
                return false;
            }
            if (cmd == "LAYERSETCHARWIDTHS")
            {
                for (size_t i = 0; i < chars.size(); ++i)
                {
                    if (!Int(values.items[i], layer->chars[chars[i]].width, error))
                    {
                        return false;
                    }
                }
                return true;
            }
            // Each value is a list of two integers, x then y, for its character.
            if (cmd == "LAYERSETCHAROFFSETS")
            {
                for (size_t i = 0; i < chars.size(); ++i)
                {
                    const Element& v = values.items[i];
                    if (!v.isList || v.items.size() != 2 ||
                        !Int(v.items[0], layer->chars[chars[i]].offsetX, error) ||
                        !Int(v.items[1], layer->chars[chars[i]].offsetY, error))
                    {
                        error = "Invalid Paramater Type";
                        return false;
                    }
                }
                return true;
            }
            // Image map.
            if (layer->image.empty())
            {
                error = "Layer image not set";
                return false;
            }
            // Without a callback the limits are huge, so only negative positions are rejected. The
            // callback's result is not checked here because LAYERSETIMAGE has already accepted the
            // image.
            int iw = 1 << 30;
            int ih = 1 << 30;
            if (imageSize != nullptr)
            {
                imageSize(layer->image, iw, ih, user);
            }
            for (size_t i = 0; i < chars.size(); ++i)
            {
                const Element& v = values.items[i];
                // Each value is x, y, w and h in the layer image. For example, in a 256-pixel-wide
                // image, (250 0 8 10) fails because 250 + 8 > 256.
                int r[4];
                if (!v.isList || v.items.size() != 4)
                {
                    error = "Invalid Paramater Type";
                    return false;
                }
                for (int k = 0; k < 4; ++k)
                {
                    if (!Int(v.items[k], r[k], error))
                    {
                        return false;
                    }
                }
                if (r[0] < 0 || r[1] < 0 || r[0] + r[2] > iw || r[1] + r[3] > ih)
                {
                    error = "Image rectangle out of bounds";
                    return false;
                }
                DescriptorLayer::Char& ch = layer->chars[chars[i]];
                ch.x = r[0];
                ch.y = r[1];
                ch.w = r[2];
                ch.h = r[3];
            }
            // Height is recomputed over all of the layer's characters as the largest h plus
            // offsetY. Character offsets therefore count only if LAYERSETCHAROFFSETS comes before
            // the image map, and later offset changes leave height as it was.
            layer->height = 0;
            for (const DescriptorLayer::Char& ch : layer->chars)
            {
                layer->height = std::max(layer->height, ch.h + ch.offsetY);
            }
            return true;
        }
        error = "Unknown Command";
        return false;
    }

    FontDescriptor& font;
    bool (*imageSize)(const std::string&, int&, int&, void*);
    void* user;
    std::map<std::string, Element> defines;
    std::map<std::string, size_t> layerNames;
};

} // namespace

// Whitespace at the start of a line is dropped, and a line whose first other character is '#' is
// skipped to its end. Inside quotes a backslash and the next character are both kept, so an
// escaped quote does not end the quoted text. Outside quotes a backslash does not stop a ';' from
// ending the statement. Newlines stay in the statement, where Split treats them as separators.
bool FontDescriptor::Parse(const std::string& text, std::string& error,
                           bool (*imageSize)(const std::string&, int&, int&, void*), void* user)
{
    Interpreter interp(*this, imageSize, user);
    std::string statement;
    int line = 1;
    bool lineStart = true;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\r')
        {
            continue;
        }
        if (lineStart && quote == 0)
        {
            if (c == ' ' || c == '\t' || c == '\n')
            {
                if (c == '\n')
                {
                    ++line;
                }
                continue;
            }
            lineStart = false;
            if (c == '#')
            {
                while (i + 1 < text.size() && text[i + 1] != '\n')
                {
                    ++i;
                }
                continue;
            }
        }
        if (c == '\n')
        {
            ++line;
            lineStart = true;
            statement += c;
            continue;
        }
        if (quote != 0 && c == '\\' && i + 1 < text.size())
        {
            statement += c;
            statement += text[++i];
            continue;
        }
        if (c == '\'' || c == '"')
        {
            if (quote == 0)
            {
                quote = c;
            }
            else if (quote == c)
            {
                quote = 0;
            }
        }
        // The reported line is the one holding the ';', and only the first 80 characters of the
        // statement are quoted in the message.
        if (c == ';' && quote == 0)
        {
            std::string err;
            if (!interp.Run(statement, err))
            {
                error = "Line " + std::to_string(line) + ": " + err + " in: " + statement.substr(0, 80);
                return false;
            }
            statement.clear();
            continue;
        }
        statement += c;
    }
    std::string err;
    // Text after the last ';' runs as one more statement. It is usually blank, which Run accepts.
    if (!interp.Run(statement, err))
    {
        error = "Line " + std::to_string(line) + ": " + err;
        return false;
    }
    return true;
}

// Compares names case-insensitively; the first layer with the name wins.
const DescriptorLayer* FontDescriptor::Find(const std::string& name) const
{
    for (const DescriptorLayer& l : layers)
    {
        if (Upper(l.name) == Upper(name))
        {
            return &l;
        }
    }
    return nullptr;
}

// Ascent and Height are both maxima over the layers, and both are 0 with no layers. Height is only
// as current as each layer's last image map.
int FontDescriptor::Ascent() const
{
    int a = 0;
    for (const DescriptorLayer& l : layers)
    {
        a = std::max(a, l.ascent);
    }
    return a;
}

int FontDescriptor::Height() const
{
    int h = 0;
    for (const DescriptorLayer& l : layers)
    {
        h = std::max(h, l.height);
    }
    return h;
}

// For each character, takes the widest advance over all layers. The advance is the character's
// width plus, after the first character, the kerning from the previous character and the layer's
// spacing. With A width 10, V width 9, spacing 1 and A-to-V kerning of -2, "AV" gives 10 + (9 - 2
// + 1) = 18. best starts at 0, so a negative advance counts as 0, and a character after a zero
// byte is measured like the first one.
int FontDescriptor::StringWidth(const std::string& text) const
{
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        const int prev = i > 0 ? static_cast<unsigned char>(text[i - 1]) : 0;
        int best = 0;
        for (const DescriptorLayer& l : layers)
        {
            int adv = l.chars[c].width;
            if (prev != 0)
            {
                adv += l.chars[prev].kerning[c] + l.spacing;
            }
            best = std::max(best, adv);
        }
        width += best;
    }
    return width;
}

} // namespace assetgen
