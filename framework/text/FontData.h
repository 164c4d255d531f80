#pragma once

// The data of one font descriptor file, shared by every ImageFont made from it and its
// copies: the layers with their glyph images, the character map and the descriptor's defines.
// Executing the descriptor happens here; ImageFont only selects and draws layers.

#include "framework/graphics/MemoryImage.h"
#include "framework/text/DataElement.h"
#include "framework/text/FontLayer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vexo
{

class AppServices;

// Loads a glyph image by its full program path (alpha companion included); nullptr when it
// cannot be loaded.
using FontImageLoader = std::function<std::unique_ptr<MemoryImage>(const std::string& path)>;

// The image loading fonts use by default: the graphics library's image file loading.
std::unique_ptr<MemoryImage> LoadFontImage(const std::string& path);

class FontData
{
public:
    // app may be null (tests, tools): errors then go to stderr only. Without a loader,
    // LoadFontImage is used.
    explicit FontData(AppServices* app, FontImageLoader loader = {});
    FontData(const FontData&) = delete;
    FontData& operator=(const FontData&) = delete;

    // Reads and executes the descriptor file; sets loaded when every statement succeeded.
    bool Load(const std::string& path);
    // Executes descriptor text as if read from path (images are found relative to path).
    bool LoadFromText(std::string_view text, const std::string& path);

    // Executes one statement (the error context must already be set). False on failure, after
    // reporting the error.
    bool ExecuteStatement(const std::string& statement);

    // Text form of a define: a word as written, a list as "(" + items joined by ", " + ")";
    // "" when undefined. The name ignores case.
    std::string GetDefine(const std::string& name) const;
    const FontLayer* FindLayer(const std::string& name) const;

    // Every error text reported so far, one per line (what went to the error display).
    const std::string& GetReportedErrors() const { return reportedErrors; }

    bool loaded = false;
    AppServices* application = nullptr; // error display; may be null
    int defaultPointSize = 0;
    std::array<uint8_t, 256> charMap{}; // identity when new; applied to all drawn or measured text
    std::map<std::string, std::unique_ptr<MemoryImage>> imageCache; // by full image path
    std::vector<std::unique_ptr<FontLayer>> layers;                 // in creation order
    std::map<std::string, FontLayer*> layerNames;                   // upper-case name -> layer
    std::string descriptorPath;
    std::string errorHeader;  // "Font Descriptor Error in " + path + "\r\n"
    std::string errorContext; // "Line %d:\r\n\r\n" + the statement being executed
    std::map<std::string, std::unique_ptr<DataElement>> defines; // upper-case name -> value
    bool echoErrors = true; // without an application, reported errors also go to stderr

private:
    using Params = std::vector<const DataElement*>;
    using CommandHandler = bool (FontData::*)(const Params&);
    struct Command
    {
        const char* name;
        int paramCount;
        CommandHandler handler;
    };
    static const Command kCommands[];

    // Reports errorHeader + message (+ " on " + errorContext while a statement runs); false.
    bool Fail(const std::string& message);

    // [Parameter readers] Each reports its own error and returns false.
    bool GetName(const DataElement& e, std::string& upperName);
    bool GetLayer(const DataElement& e, FontLayer*& layer);
    bool GetInt(const DataElement& e, int& value);
    bool GetString(const DataElement& e, std::string& value);
    bool GetList(const DataElement& e, ListDataElement& list);
    bool Dereference(const ListDataElement& in, ListDataElement& out, int depth, size_t& budget);
    bool GetIntList(const DataElement& e, std::vector<int>& values);
    bool GetRealList(const DataElement& e, std::vector<double>& values);
    bool GetStringList(const DataElement& e, std::vector<std::string>& values, size_t requiredLength);
    bool GetCharList(const DataElement& e, std::vector<uint8_t>& chars);
    bool GetIntTuples(const DataElement& e, size_t tupleSize, std::vector<std::vector<int>>& tuples);
    bool GetColor(const DataElement& e, Color& color);
    bool AddLayer(const std::string& upperName, std::unique_ptr<FontLayer> layer);

    // [Commands]
    bool CmdDefine(const Params& p);
    bool CmdCreateHorzSpanRectList(const Params& p);
    bool CmdSetDefaultPointSize(const Params& p);
    bool CmdSetCharMap(const Params& p);
    bool CmdCreateLayer(const Params& p);
    bool CmdCreateLayerFrom(const Params& p);
    bool CmdLayerRequireTags(const Params& p);
    bool CmdLayerExcludeTags(const Params& p);
    bool CmdLayerPointRange(const Params& p);
    bool CmdLayerSetPointSize(const Params& p);
    bool CmdLayerSetImage(const Params& p);
    bool CmdLayerSetDrawMode(const Params& p);
    bool CmdLayerSetColorMult(const Params& p);
    bool CmdLayerSetColorAdd(const Params& p);
    bool CmdLayerSetAscent(const Params& p);
    bool CmdLayerSetAscentPadding(const Params& p);
    bool CmdLayerSetLineSpacingOffset(const Params& p);
    bool CmdLayerSetOffset(const Params& p);
    bool CmdLayerSetCharWidths(const Params& p);
    bool CmdLayerSetSpacing(const Params& p);
    bool CmdLayerSetImageMap(const Params& p);
    bool CmdLayerSetCharOffsets(const Params& p);
    bool CmdLayerSetKerningPairs(const Params& p);
    bool CmdLayerSetBaseOrder(const Params& p);
    bool CmdLayerSetCharOrders(const Params& p);
    bool SetLayerInt(const Params& p, int FontLayer::*field);
    bool SetCharInts(const Params& p, int FontCharData::*field);

    FontImageLoader imageLoader;
    bool executing = false; // a statement is running: errors carry the context
    std::string reportedErrors;
};

} // namespace Vexo
