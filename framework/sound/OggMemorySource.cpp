/*
 * Gives vorbisfile read, seek and tell callbacks over a byte span. Each callback recovers the
 * OggMemorySource from the user pointer, and its position is the only state they share. No close
 * callback is passed, so ov_clear leaves the bytes alone.
 */
#include "framework/sound/OggMemorySource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Vexo
{

namespace
{

size_t Read(void* buffer, size_t size, size_t count, void* data)
{
    auto* source = static_cast<OggMemorySource*>(data);
    if (size == 0)
        return 0;
    const size_t left = source->bytes.size() - source->position;
    // Only whole items are copied. Example: item size 4 with 10 bytes left copies 2 items, 8
    // bytes.
    const size_t items = std::min(count, left / size);
    if (items == 0)
        return 0;
    std::memcpy(buffer, source->bytes.data() + source->position, items * size);
    source->position += items * size;
    return items;
}

int Seek(void* data, ogg_int64_t offset, int whence)
{
    auto* source = static_cast<OggMemorySource*>(data);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(source->position);
    else if (whence == SEEK_END)
        base = static_cast<ogg_int64_t>(source->bytes.size());
    else if (whence != SEEK_SET)
        return -1;
    const ogg_int64_t target = base + offset;
    // Seeking to exactly the end is allowed; any target outside the data fails with -1.
    if (target < 0 || target > static_cast<ogg_int64_t>(source->bytes.size()))
        return -1;
    source->position = static_cast<size_t>(target);
    return 0;
}

long Tell(void* data)
{
    return static_cast<long>(static_cast<OggMemorySource*>(data)->position);
}

} // namespace

bool OggMemorySource::Open(OggVorbis_File& file)
{
    // The position is reset so that the same source can be opened again.
    position = 0;
    const ov_callbacks callbacks{&Read, &Seek, nullptr, &Tell};
    return ov_open_callbacks(this, &file, nullptr, 0, callbacks) == 0;
}

} // namespace Vexo
