/*
 * Runs a font descriptor script: the text is split into statements, each statement is parsed into
 * a list, its first word is looked up in kCommands, and the rest are passed to that command's
 * handler. Handlers read their parameters through the Get* readers, which resolve names in
 * `defines`, and they fill the char map, defines, layers and image cache. Every error goes through
 * Fail, which adds it to reportedErrors and shows it in a message box, or on stderr when there is
 * no application and echoErrors is set. Layers are owned by `layers` and found by name through
 * `layerNames`; images are owned by `imageCache`.
 */
#include "framework/text/FontData.h"

#include "framework/platform/AppServices.h"
#include "framework/platform/Desktop.h"
#include "framework/platform/FileSystem.h"
#include "framework/text/FontDescriptor.h"
#include "framework/text/NumberReaders.h"

#include <algorithm>
#include <cstdio>

namespace Vexo
{

namespace
{

constexpr const char* kInvalidType = "Invalid Paramater Type";
constexpr const char* kSizeMismatch = "List Size Mismatch";
constexpr const char* kNestedTooDeeply = "List Nested Too Deeply";
constexpr const char* kTooLarge = "List Too Large";

// Most words one dereferenced list may hold, nested lists included: defines built from
// defines could otherwise grow without bound.
constexpr size_t kMaxListElements = 16384;

// Most layers one descriptor may create (each holds the tables of 256 characters).
constexpr size_t kMaxLayers = 256;

// The cast relies on IsList() telling which of the two element classes `e` is.
const SingleDataElement* AsWord(const DataElement& e)
{
    return e.IsList() ? nullptr : static_cast<const SingleDataElement*>(&e);
}

const ListDataElement* AsList(const DataElement& e)
{
    return e.IsList() ? static_cast<const ListDataElement*>(&e) : nullptr;
}

// Renders an element back as text: a word as written, a list as "(a, b, (c, d))".
void AppendText(const DataElement& e, std::string& out)
{
    if (const SingleDataElement* word = AsWord(e))
    {
        out += word->value;
        return;
    }
    const ListDataElement& list = *AsList(e);
    out += '(';
    for (size_t i = 0; i < list.Size(); ++i)
    {
        if (i > 0)
            out += ", ";
        AppendText(list[i], out);
    }
    out += ')';
}

// Copies a list, failing with an error text when it nests too deeply or holds too many words.
const char* CopyWithinLimits(const ListDataElement& in, ListDataElement& out, int depth, size_t& budget)
{
    // Depth is checked before any element is copied; a list one level deeper than
    // kMaxDescriptorListDepth fails.
    if (depth > kMaxDescriptorListDepth)
        return kNestedTooDeeply;
    for (const auto& element : in.elements)
    {
        // The budget is shared by reference across the recursion and counts each element, nested
        // lists included: (a, (b, c)) uses 4.
        if (budget == 0)
            return kTooLarge;
        --budget;
        if (const ListDataElement* list = AsList(*element))
        {
            auto sub = std::make_unique<ListDataElement>();
            if (const char* error = CopyWithinLimits(*list, *sub, depth + 1, budget))
                return error;
            out.Add(std::move(sub));
        }
        else
            out.Add(element->Duplicate());
    }
    return nullptr;
}

std::string FolderOf(const std::string& path)
{
    // Keeps the trailing separator: "fonts\big.txt" gives "fonts\", and a bare file name gives an
    // empty folder.
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

// Command names are upper case, and the count excludes the command word itself. The table is
// searched in order for every statement.
const FontData::Command FontData::kCommands[] = {
    {"DEFINE", 2, &FontData::CmdDefine},
    {"CREATEHORZSPANRECTLIST", 3, &FontData::CmdCreateHorzSpanRectList},
    {"SETDEFAULTPOINTSIZE", 1, &FontData::CmdSetDefaultPointSize},
    {"SETCHARMAP", 2, &FontData::CmdSetCharMap},
    {"CREATELAYER", 1, &FontData::CmdCreateLayer},
    {"CREATELAYERFROM", 2, &FontData::CmdCreateLayerFrom},
    {"LAYERREQUIRETAGS", 2, &FontData::CmdLayerRequireTags},
    {"LAYEREXCLUDETAGS", 2, &FontData::CmdLayerExcludeTags},
    {"LAYERPOINTRANGE", 3, &FontData::CmdLayerPointRange},
    {"LAYERSETPOINTSIZE", 2, &FontData::CmdLayerSetPointSize},
    {"LAYERSETIMAGE", 2, &FontData::CmdLayerSetImage},
    {"LAYERSETDRAWMODE", 2, &FontData::CmdLayerSetDrawMode},
    {"LAYERSETCOLORMULT", 2, &FontData::CmdLayerSetColorMult},
    {"LAYERSETCOLORADD", 2, &FontData::CmdLayerSetColorAdd},
    {"LAYERSETASCENT", 2, &FontData::CmdLayerSetAscent},
    {"LAYERSETASCENTPADDING", 2, &FontData::CmdLayerSetAscentPadding},
    {"LAYERSETLINESPACINGOFFSET", 2, &FontData::CmdLayerSetLineSpacingOffset},
    {"LAYERSETOFFSET", 2, &FontData::CmdLayerSetOffset},
    {"LAYERSETCHARWIDTHS", 3, &FontData::CmdLayerSetCharWidths},
    {"LAYERSETSPACING", 2, &FontData::CmdLayerSetSpacing},
    {"LAYERSETIMAGEMAP", 3, &FontData::CmdLayerSetImageMap},
    {"LAYERSETCHAROFFSETS", 3, &FontData::CmdLayerSetCharOffsets},
    {"LAYERSETKERNINGPAIRS", 3, &FontData::CmdLayerSetKerningPairs},
    {"LAYERSETBASEORDER", 2, &FontData::CmdLayerSetBaseOrder},
    {"LAYERSETCHARORDERS", 3, &FontData::CmdLayerSetCharOrders},
};

// Falls back to LoadFontImage when no loader is given. The char map starts as identity, so each
// byte maps to itself until SETCHARMAP changes it.
FontData::FontData(AppServices* app, FontImageLoader loader)
    : application(app), imageLoader(loader ? std::move(loader) : FontImageLoader(LoadFontImage))
{
    for (int i = 0; i < 256; ++i)
        charMap[size_t(i)] = uint8_t(i);
}

// [SECTION] Reading and error display

bool FontData::Load(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes))
    {
        // Set here as well, because LoadFromText, which normally sets the path and header, is
        // never reached when the file cannot be read.
        descriptorPath = path;
        errorHeader = "Font Descriptor Error in " + path + "\r\n";
        loaded = false;
        return Fail("Unable to open file");
    }
    return LoadFromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

bool FontData::LoadFromText(std::string_view text, const std::string& path)
{
    descriptorPath = path;
    errorHeader = "Font Descriptor Error in " + path + "\r\n";
    // The callback runs once per statement with its line number; `loaded` takes whatever
    // SplitDescriptorStatements returns for those results.
    loaded = SplitDescriptorStatements(text,
                                       [this](const std::string& statement, int line)
                                       {
                                           // Set before the statement runs, so any Fail inside it
                                           // can add the line and the statement text.
                                           errorContext =
                                               "Line " + std::to_string(line) + ":\r\n\r\n" + statement;
                                           // Lets Fail add the statement context only while a
                                           // statement is executing.
                                           executing = true;
                                           bool ok = ExecuteStatement(statement);
                                           executing = false;
                                           return ok;
                                       });
    // Cleared so that errors reported after loading carry no stale statement.
    errorContext.clear();
    return loaded;
}

bool FontData::Fail(const std::string& message)
{
    std::string text = errorHeader + message;
    if (executing)
        text += " on " + errorContext;
    // Every message is collected, including the ones that are also shown.
    reportedErrors += text + "\n";
    if (application)
        application->ShowMessageBox(text, "Font Error", MESSAGEBOX_OK | MESSAGEBOX_ICONERROR);
    else if (echoErrors)
        std::fprintf(stderr, "%s\n", text.c_str());
    return false;
}

bool FontData::ExecuteStatement(const std::string& statement)
{
    ListDataElement elements;
    std::string error;
    if (!ParseDescriptorStatement(statement, elements, error))
        return Fail(error);
    // An empty statement is accepted without doing anything.
    if (elements.Size() == 0)
        return true;
    const SingleDataElement* command = AsWord(elements[0]);
    if (!command)
        return Fail("Missing Command");

    // Command names are matched without regard to case.
    std::string name = UpperCase(command->value);
    for (const Command& entry : kCommands)
    {
        if (name != entry.name)
            continue;
        // A matching name with the wrong number of parameters fails and does not go on to try
        // other entries.
        if (int(elements.Size()) - 1 != entry.paramCount)
            return Fail("Invalid Number of Parameters");
        Params params;
        // These pointers point into `elements` and are valid only while the handler runs.
        for (size_t i = 1; i < elements.Size(); ++i)
            params.push_back(&elements[i]);
        return (this->*entry.handler)(params);
    }
    return Fail("Unknown Command");
}

std::string FontData::GetDefine(const std::string& name) const
{
    // Define names are stored upper case, so lookups ignore case. An unknown name gives an empty
    // string, the same as a define whose text is empty.
    auto it = defines.find(UpperCase(name));
    if (it == defines.end())
        return std::string();
    std::string out;
    AppendText(*it->second, out);
    return out;
}

const FontLayer* FontData::FindLayer(const std::string& name) const
{
    auto it = layerNames.find(UpperCase(name));
    return it == layerNames.end() ? nullptr : it->second;
}

// [SECTION] Parameter readers

bool FontData::GetName(const DataElement& e, std::string& upperName)
{
    const SingleDataElement* word = AsWord(e);
    // A name must be a bare word: literals and lists are refused. It is returned upper case.
    if (!word || IsDescriptorLiteral(word->value))
        return Fail(kInvalidType);
    upperName = UpperCase(word->value);
    return true;
}

bool FontData::GetLayer(const DataElement& e, FontLayer*& layer)
{
    const SingleDataElement* word = AsWord(e);
    if (!word)
        return Fail(kInvalidType);
    // A layer may be named quoted or bare; it is unquoted and upper-cased before the lookup.
    auto it = layerNames.find(UpperCase(UnquoteWord(word->value)));
    if (it == layerNames.end())
        return Fail("Undefined Layer");
    layer = it->second;
    return true;
}

bool FontData::GetInt(const DataElement& e, int& value)
{
    const SingleDataElement* word = AsWord(e);
    // Only a literal is accepted, so a define name is refused here even when it holds a number.
    if (!word || !IsDescriptorLiteral(word->value) || !StringToInt(UnquoteWord(word->value), value))
        return Fail(kInvalidType);
    return true;
}

bool FontData::GetString(const DataElement& e, std::string& value)
{
    const SingleDataElement* word = AsWord(e);
    if (!word)
        return Fail(kInvalidType);
    // A literal is unquoted directly. A bare word must name a define holding a single word, which
    // is then unquoted in turn.
    if (IsDescriptorLiteral(word->value))
    {
        value = UnquoteWord(word->value);
        return true;
    }
    auto it = defines.find(UpperCase(word->value));
    if (it == defines.end())
        return Fail("Unable to Dereference \"" + word->value + "\"");
    const SingleDataElement* defined = AsWord(*it->second);
    if (!defined)
        return Fail(kInvalidType);
    value = UnquoteWord(defined->value);
    return true;
}

// Copies `in` into `out`: nested lists recursively, quoted words unquoted, other literals
// kept and names replaced by their define.
bool FontData::Dereference(const ListDataElement& in, ListDataElement& out, int depth, size_t& budget)
{
    // Fails through Fail, which reports the error, unlike CopyWithinLimits, which only returns the
    // error text.
    if (depth > kMaxDescriptorListDepth)
        return Fail(kNestedTooDeeply);
    for (const auto& element : in.elements)
    {
        if (budget == 0)
            return Fail(kTooLarge);
        --budget;
        if (const ListDataElement* list = AsList(*element))
        {
            auto sub = std::make_unique<ListDataElement>();
            if (!Dereference(*list, *sub, depth + 1, budget))
                return false;
            out.Add(std::move(sub));
            continue;
        }
        // Not a list, so it is a word.
        const std::string& word = AsWord(*element)->value;
        if (IsDescriptorLiteral(word))
        {
            out.AddWord(UnquoteWord(word));
            continue;
        }
        auto it = defines.find(UpperCase(word));
        if (it == defines.end())
            return Fail("Unable to Dereference \"" + word + "\"");
        // A defined list counts one element where it is named, plus all of its own elements in the
        // copy.
        if (const ListDataElement* definedList = AsList(*it->second))
        {
            // Stored lists are already dereferenced: their words are final and must not be
            // taken for names again. The copy still counts against the limits.
            auto copy = std::make_unique<ListDataElement>();
            if (const char* error = CopyWithinLimits(*definedList, *copy, depth + 1, budget))
                return Fail(error);
            out.Add(std::move(copy));
        }
        else
            out.AddWord(UnquoteWord(AsWord(*it->second)->value));
    }
    return true;
}

bool FontData::GetList(const DataElement& e, ListDataElement& list)
{
    list.elements.clear();
    // Each GetList call starts from a fresh budget.
    size_t budget = kMaxListElements;
    if (const ListDataElement* written = AsList(e))
        return Dereference(*written, list, 1, budget);

    // Not a list, so a word; a literal cannot stand for a list.
    const std::string& word = AsWord(e)->value;
    if (IsDescriptorLiteral(word))
        return Fail(kInvalidType);
    auto it = defines.find(UpperCase(word));
    if (it == defines.end())
        return Fail("Unable to Dereference \"" + word + "\"");
    const ListDataElement* definedList = AsList(*it->second);
    if (!definedList)
        return Fail(kInvalidType);
    // A list named by a define is copied whole, without applying the depth and size limits again.
    list = *definedList;
    return true;
}

bool FontData::GetIntList(const DataElement& e, std::vector<int>& values)
{
    ListDataElement list;
    if (!GetList(e, list))
        return false;
    values.clear();
    for (const auto& element : list.elements)
    {
        int value = 0;
        const SingleDataElement* word = AsWord(*element);
        // Every element must be a word that parses as an int; a nested list fails the whole read.
        if (!word || !StringToInt(word->value, value))
            return Fail(kInvalidType);
        values.push_back(value);
    }
    return true;
}

bool FontData::GetRealList(const DataElement& e, std::vector<double>& values)
{
    ListDataElement list;
    if (!GetList(e, list))
        return false;
    values.clear();
    for (const auto& element : list.elements)
    {
        double value = 0;
        const SingleDataElement* word = AsWord(*element);
        if (!word || !StringToDouble(word->value, value))
            return Fail(kInvalidType);
        values.push_back(value);
    }
    return true;
}

// requiredLength 0 accepts strings of any length.
bool FontData::GetStringList(const DataElement& e, std::vector<std::string>& values, size_t requiredLength)
{
    ListDataElement list;
    if (!GetList(e, list))
        return false;
    values.clear();
    for (const auto& element : list.elements)
    {
        const SingleDataElement* word = AsWord(*element);
        // A single-character requirement (1) is what makes GetCharList reject longer words such as
        // "ab".
        if (!word || (requiredLength != 0 && word->value.size() != requiredLength))
            return Fail(kInvalidType);
        values.push_back(word->value);
    }
    return true;
}

bool FontData::GetCharList(const DataElement& e, std::vector<uint8_t>& chars)
{
    std::vector<std::string> strings;
    if (!GetStringList(e, strings, 1))
        return false;
    chars.clear();
    for (const std::string& s : strings)
        chars.push_back(static_cast<uint8_t>(s[0]));
    return true;
}

bool FontData::GetIntTuples(const DataElement& e, size_t tupleSize, std::vector<std::vector<int>>& tuples)
{
    ListDataElement list;
    if (!GetList(e, list))
        return false;
    tuples.clear();
    for (const auto& element : list.elements)
    {
        const ListDataElement* tuple = AsList(*element);
        // Every element must be a list of exactly tupleSize words, each an int: with tupleSize 4,
        // (1, 2, 3, 4) is accepted and (1, 2) fails.
        if (!tuple || tuple->Size() != tupleSize)
            return Fail(kInvalidType);
        std::vector<int> values;
        for (const auto& item : tuple->elements)
        {
            int value = 0;
            const SingleDataElement* word = AsWord(*item);
            if (!word || !StringToInt(word->value, value))
                return Fail(kInvalidType);
            values.push_back(value);
        }
        tuples.push_back(std::move(values));
    }
    return true;
}

bool FontData::GetColor(const DataElement& e, Color& color)
{
    std::vector<double> channels;
    if (!GetRealList(e, channels))
        return false;
    if (channels.size() != 4)
        return Fail(kInvalidType);
    // Truncated toward zero; far out-of-range values are limited before the conversion.
    auto channel = [](double v) { return int(std::clamp(v * 255.0, -65536.0, 65536.0)); };
    color = Color(channel(channels[0]), channel(channels[1]), channel(channels[2]), channel(channels[3]));
    return true;
}

bool FontData::AddLayer(const std::string& upperName, std::unique_ptr<FontLayer> layer)
{
    // Checked before the layer is stored, so the 257th layer is refused and `layer` is discarded.
    if (layers.size() >= kMaxLayers)
        return Fail("Too Many Layers");
    FontLayer* raw = layer.get();
    // Stored before the name is registered; layerNames only holds raw pointers into `layers`.
    layers.push_back(std::move(layer));
    // A taken name is reported, but the statement succeeds: the new layer is drawn, unnamed.
    if (!layerNames.emplace(upperName, raw).second)
    {
        // Fail's false is ignored here: the message is shown, but the statement still succeeds.
        Fail("Layer Already Exists");
        return true;
    }
    return true;
}

// [SECTION] Commands

bool FontData::CmdDefine(const Params& p)
{
    std::string name;
    // The name must be a bare word and is stored upper case.
    if (!GetName(*p[0], name))
        return false;
    std::unique_ptr<DataElement> value;
    if (p[1]->IsList())
    {
        auto list = std::make_unique<ListDataElement>();
        // A list is fully resolved now, so later changes to the defines it names do not affect it.
        if (!GetList(*p[1], *list))
            return false;
        value = std::move(list);
    }
    else
    {
        const std::string& word = AsWord(*p[1])->value;
        // A word that names an existing define takes a copy of that define's current value; a
        // literal, or a word that names nothing, is stored as written, quotes included.
        auto it = IsDescriptorLiteral(word) ? defines.end() : defines.find(UpperCase(word));
        value = it != defines.end() ? it->second->Duplicate() : p[1]->Duplicate();
    }
    // Defining a name again replaces its old value.
    defines[name] = std::move(value);
    return true;
}

bool FontData::CmdCreateHorzSpanRectList(const Params& p)
{
    std::string name;
    std::vector<int> rect;
    std::vector<int> widths;
    // The rect is x, y, width, height. rect[2] is read but not used: each width comes from
    // `widths`.
    if (!GetName(*p[0], name) || !GetIntList(*p[1], rect) || !GetIntList(*p[2], widths))
        return false;
    if (rect.size() != 4)
        return Fail(kInvalidType);
    auto list = std::make_unique<ListDataElement>();
    // Each span starts where the previous one ended. Rect (0, 10, 0, 16) with widths (5, 7) gives
    // ((0, 10, 5, 16), (5, 10, 7, 16)).
    long long x = rect[0];
    for (int width : widths)
    {
        auto r = std::make_unique<ListDataElement>();
        r->AddWord(std::to_string(x));
        r->AddWord(std::to_string(rect[1]));
        r->AddWord(std::to_string(width));
        r->AddWord(std::to_string(rect[3]));
        list->Add(std::move(r));
        // Summed in 64 bits, so a long list of widths cannot overflow the running x.
        x += width;
    }
    // The result is stored as an already-resolved define list, ready for LAYERSETIMAGEMAP.
    defines[name] = std::move(list);
    return true;
}

bool FontData::CmdSetDefaultPointSize(const Params& p)
{
    return GetInt(*p[0], defaultPointSize);
}

bool FontData::CmdSetCharMap(const Params& p)
{
    std::vector<uint8_t> from;
    std::vector<uint8_t> to;
    if (!GetCharList(*p[0], from) || !GetCharList(*p[1], to))
        return false;
    // The two lists are paired by position, so their lengths must match.
    if (from.size() != to.size())
        return Fail(kSizeMismatch);
    for (size_t i = 0; i < from.size(); ++i)
        charMap[from[i]] = to[i];
    return true;
}

bool FontData::CmdCreateLayer(const Params& p)
{
    const SingleDataElement* word = AsWord(*p[0]);
    if (!word)
        return Fail(kInvalidType);
    // Unlike DEFINE, the layer name may be written quoted.
    return AddLayer(UpperCase(UnquoteWord(word->value)), std::make_unique<FontLayer>());
}

bool FontData::CmdCreateLayerFrom(const Params& p)
{
    const SingleDataElement* word = AsWord(*p[0]);
    FontLayer* source = nullptr;
    if (!word)
        return Fail(kInvalidType);
    if (!GetLayer(*p[1], source))
        return false;
    // The new layer is copy-constructed from the source's current state and then changes
    // independently of it.
    return AddLayer(UpperCase(UnquoteWord(word->value)), std::make_unique<FontLayer>(*source));
}

bool FontData::CmdLayerRequireTags(const Params& p)
{
    FontLayer* layer = nullptr;
    std::vector<std::string> tags;
    if (!GetLayer(*p[0], layer) || !GetStringList(*p[1], tags, 0))
        return false;
    // Tags are upper-cased and added to any earlier ones; repeated statements keep accumulating.
    for (const std::string& tag : tags)
        layer->requiredTags.push_back(UpperCase(tag));
    return true;
}

bool FontData::CmdLayerExcludeTags(const Params& p)
{
    FontLayer* layer = nullptr;
    std::vector<std::string> tags;
    if (!GetLayer(*p[0], layer) || !GetStringList(*p[1], tags, 0))
        return false;
    for (const std::string& tag : tags)
        layer->excludedTags.push_back(UpperCase(tag));
    return true;
}

bool FontData::CmdLayerPointRange(const Params& p)
{
    FontLayer* layer = nullptr;
    int minSize = 0;
    int maxSize = 0;
    if (!GetLayer(*p[0], layer) || !GetInt(*p[1], minSize) || !GetInt(*p[2], maxSize))
        return false;
    // Both bounds are stored as given.
    layer->minPointSize = minSize;
    layer->maxPointSize = maxSize;
    return true;
}

// Shared by every command that sets one int field of a layer, passed as a pointer to member.
bool FontData::SetLayerInt(const Params& p, int FontLayer::*field)
{
    FontLayer* layer = nullptr;
    int value = 0;
    if (!GetLayer(*p[0], layer) || !GetInt(*p[1], value))
        return false;
    layer->*field = value;
    return true;
}

bool FontData::CmdLayerSetPointSize(const Params& p)
{
    return SetLayerInt(p, &FontLayer::pointSize);
}

bool FontData::CmdLayerSetImage(const Params& p)
{
    FontLayer* layer = nullptr;
    std::string fileName;
    if (!GetLayer(*p[0], layer) || !GetString(*p[1], fileName))
        return false;
    // The image file is resolved against the descriptor's own folder.
    std::string fullPath = FolderOf(descriptorPath) + fileName;
    // Keyed by full path, so layers using the same file share one image. The cache owns it and the
    // layer keeps a raw pointer.
    auto cached = imageCache.find(fullPath);
    if (cached == imageCache.end())
    {
        // An empty file name fails without calling the loader.
        std::unique_ptr<MemoryImage> image = fileName.empty() ? nullptr : imageLoader(fullPath);
        if (!image)
            return Fail("Failed to Load Image");
        // Converted once, on first load; layers that reuse a cached image get the converted copy.
        image->ConvertToPalette();
        cached = imageCache.emplace(fullPath, std::move(image)).first;
    }
    layer->image = cached->second.get();
    return true;
}

bool FontData::CmdLayerSetDrawMode(const Params& p)
{
    FontLayer* layer = nullptr;
    int mode = 0;
    if (!GetLayer(*p[0], layer) || !GetInt(*p[1], mode))
        return false;
    // Only 0 and 1 are accepted as draw modes.
    if (mode != 0 && mode != 1)
        return Fail(kInvalidType);
    layer->drawMode = mode;
    return true;
}

bool FontData::CmdLayerSetColorMult(const Params& p)
{
    FontLayer* layer = nullptr;
    // The color is read only after the layer has been found; on failure the layer is left
    // unchanged.
    return GetLayer(*p[0], layer) && GetColor(*p[1], layer->colorMult);
}

bool FontData::CmdLayerSetColorAdd(const Params& p)
{
    FontLayer* layer = nullptr;
    return GetLayer(*p[0], layer) && GetColor(*p[1], layer->colorAdd);
}

bool FontData::CmdLayerSetAscent(const Params& p)
{
    return SetLayerInt(p, &FontLayer::ascent);
}

bool FontData::CmdLayerSetAscentPadding(const Params& p)
{
    return SetLayerInt(p, &FontLayer::ascentPadding);
}

bool FontData::CmdLayerSetLineSpacingOffset(const Params& p)
{
    return SetLayerInt(p, &FontLayer::lineSpacingOffset);
}

bool FontData::CmdLayerSetOffset(const Params& p)
{
    FontLayer* layer = nullptr;
    std::vector<int> offset;
    if (!GetLayer(*p[0], layer) || !GetIntList(*p[1], offset))
        return false;
    // Exactly two ints are required: x and then y.
    if (offset.size() != 2)
        return Fail(kInvalidType);
    layer->offsetX = offset[0];
    layer->offsetY = offset[1];
    return true;
}

// The same character appearing twice gets the later value.
bool FontData::SetCharInts(const Params& p, int FontCharData::*field)
{
    FontLayer* layer = nullptr;
    std::vector<uint8_t> chars;
    std::vector<int> values;
    if (!GetLayer(*p[0], layer) || !GetCharList(*p[1], chars) || !GetIntList(*p[2], values))
        return false;
    if (chars.size() != values.size())
        return Fail(kSizeMismatch);
    for (size_t i = 0; i < chars.size(); ++i)
        layer->characters[chars[i]].*field = values[i];
    return true;
}

bool FontData::CmdLayerSetCharWidths(const Params& p)
{
    return SetCharInts(p, &FontCharData::width);
}

bool FontData::CmdLayerSetSpacing(const Params& p)
{
    return SetLayerInt(p, &FontLayer::spacing);
}

bool FontData::CmdLayerSetImageMap(const Params& p)
{
    FontLayer* layer = nullptr;
    if (!GetLayer(*p[0], layer))
        return false;
    // LAYERSETIMAGE must come before this statement, because the rectangles are checked against
    // that image's size.
    if (!layer->image)
        return Fail("Layer image not set");
    std::vector<uint8_t> chars;
    std::vector<std::vector<int>> rects;
    if (!GetCharList(*p[1], chars) || !GetIntTuples(*p[2], 4, rects))
        return false;
    if (chars.size() != rects.size())
        return Fail(kSizeMismatch);
    const int imageWidth = layer->image->GetWidth();
    const int imageHeight = layer->image->GetHeight();
    // All rectangles are checked before any is stored, so a failure leaves the layer unchanged.
    for (const std::vector<int>& r : rects)
    {
        // Compared in 64 bits so that huge values cannot wrap around into the image.
        if (r[0] < 0 || r[1] < 0 || r[2] < 0 || r[3] < 0 || int64_t(r[0]) + r[2] > imageWidth ||
            int64_t(r[1]) + r[3] > imageHeight)
            return Fail("Image rectangle out of bounds");
    }
    for (size_t i = 0; i < chars.size(); ++i)
        layer->characters[chars[i]].imageRect = Rect(rects[i][0], rects[i][1], rects[i][2], rects[i][3]);
    // Recomputed over all 256 characters as the largest rect height plus y offset: height 20 with
    // offset.y -3 gives 17. Offsets set later are only picked up by the next image map.
    int64_t height = INT32_MIN;
    for (const FontCharData& c : layer->characters)
        height = std::max(height, int64_t(c.imageRect.height) + c.offset.y);
    layer->height = int(std::clamp<int64_t>(height, INT32_MIN, INT32_MAX));
    return true;
}

bool FontData::CmdLayerSetCharOffsets(const Params& p)
{
    FontLayer* layer = nullptr;
    std::vector<uint8_t> chars;
    std::vector<std::vector<int>> offsets;
    if (!GetLayer(*p[0], layer) || !GetCharList(*p[1], chars) || !GetIntTuples(*p[2], 2, offsets))
        return false;
    if (chars.size() != offsets.size())
        return Fail(kSizeMismatch);
    for (size_t i = 0; i < chars.size(); ++i)
        layer->characters[chars[i]].offset = Point(offsets[i][0], offsets[i][1]);
    return true;
}

bool FontData::CmdLayerSetKerningPairs(const Params& p)
{
    FontLayer* layer = nullptr;
    std::vector<std::string> pairs;
    std::vector<int> values;
    if (!GetLayer(*p[0], layer) || !GetStringList(*p[1], pairs, 2) || !GetIntList(*p[2], values))
        return false;
    if (pairs.size() != values.size())
        return Fail(kSizeMismatch);
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        uint8_t first = static_cast<uint8_t>(pairs[i][0]);
        uint8_t second = static_cast<uint8_t>(pairs[i][1]);
        // Stored as 8 bits, so values are taken modulo 256: 200 becomes -56.
        layer->characters[first].kerning[second] = static_cast<int8_t>(values[i]);
    }
    return true;
}

bool FontData::CmdLayerSetBaseOrder(const Params& p)
{
    return SetLayerInt(p, &FontLayer::baseOrder);
}

bool FontData::CmdLayerSetCharOrders(const Params& p)
{
    // Shares SetCharInts with the width command, writing each character's order instead.
    return SetCharInts(p, &FontCharData::order);
}

} // namespace Vexo
