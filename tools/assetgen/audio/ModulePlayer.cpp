/*
 * Wraps one libopenmpt module handle. Open replaces any earlier module, and the queries and
 * setters forward to libopenmpt only while a module is open. Render appends stereo float frames
 * from the current position, so repeat count and position must be set before rendering.
 */
#include "tools/assetgen/audio/ModulePlayer.h"

#include <libopenmpt/libopenmpt.h>

namespace assetgen::audio
{

ModulePlayer::~ModulePlayer()
{
    if (module)
        openmpt_module_destroy(module);
}

bool ModulePlayer::Open(const std::vector<uint8_t>& bytes, std::string& error)
{
    // Destroying first means a failed Open leaves the player closed rather than holding the old
    // module.
    if (module)
    {
        openmpt_module_destroy(module);
        module = nullptr;
    }
    int code = 0;
    const char* message = nullptr;
    module = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr,
                                                openmpt_error_func_ignore, nullptr, &code, &message, nullptr);
    if (!module)
    {
        error = std::string("libopenmpt cannot open the module") + (message ? ": " : "") +
                (message ? message : "");
        if (message)
            openmpt_free_string(message);
        return false;
    }
    // libopenmpt can return a message on success as well, and it must be freed here too.
    if (message)
        openmpt_free_string(message);
    return true;
}

int ModulePlayer::NumOrders() const
{
    return module ? openmpt_module_get_num_orders(module) : 0;
}
int ModulePlayer::NumPatterns() const
{
    return module ? openmpt_module_get_num_patterns(module) : 0;
}
double ModulePlayer::DurationSeconds() const
{
    return module ? openmpt_module_get_duration_seconds(module) : 0.0;
}
int ModulePlayer::CurrentOrder() const
{
    return module ? openmpt_module_get_current_order(module) : -1;
}

void ModulePlayer::SetRepeatCount(int count)
{
    if (module)
        openmpt_module_set_repeat_count(module, count);
}

void ModulePlayer::SetPosition(int order, int row)
{
    if (module)
        openmpt_module_set_position_order_row(module, order, row);
}

size_t ModulePlayer::Render(int rate, size_t frames, std::vector<float>& out)
{
    if (!module || frames == 0)
        return 0;
    const size_t at = out.size();
    // Grows by two floats per frame, then shrinks to what was rendered. With 100 floats already
    // present, 4096 frames asked and 1000 got, the vector ends at 2100 floats.
    out.resize(at + frames * 2);
    const size_t got = openmpt_module_read_interleaved_float_stereo(module, rate, frames, out.data() + at);
    out.resize(at + got * 2);
    return got;
}

} // namespace assetgen::audio
