/*
 * Encodes interleaved float PCM into an Ogg Vorbis byte stream and decodes one back from memory.
 * Encoder owns the libvorbis and libogg state. Init must succeed, WriteHeaders must run before any
 * Feed, and a final Feed of zero frames ends the stream so its last page is flushed. Decoding
 * reads through ReadMem over a MemoryReader and reinterleaves the per-channel buffers that
 * vorbisfile returns.
 */
#include "tools/assetgen/audio/OggEncoder.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace assetgen::audio
{

namespace
{

// An Ogg page is its header bytes followed by its body bytes, appended in that order.
void AppendPage(const ogg_page& page, std::vector<uint8_t>& out)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Owns the libvorbis and libogg encoder state for one stream.
class Encoder
{
public:
    // info is initialised here rather than in Init, so the destructor can clear it even when Init
    // failed early.
    Encoder() { vorbis_info_init(&info); }
    ~Encoder()
    {
        // Each flag is set only after its init call succeeds, so the destructor clears exactly
        // what was set up, in reverse order.
        if (streamReady)
            ogg_stream_clear(&stream);
        if (blockReady)
            vorbis_block_clear(&block);
        if (dspReady)
            vorbis_dsp_clear(&dsp);
        if (commentReady)
            vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool Init(int channels, int rate, float quality, uint32_t serial)
    {
        if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
            return false;
        vorbis_comment_init(&comment);
        commentReady = true;
        vorbis_comment_add_tag(&comment, "TITLE", "Iron Barrage Deluxe");
        if (vorbis_analysis_init(&dsp, &info) != 0)
            return false;
        dspReady = true;
        if (vorbis_block_init(&dsp, &block) != 0)
            return false;
        blockReady = true;
        // Masking to 31 bits keeps the serial non-negative after the cast to int.
        if (ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffff)) != 0)
            return false;
        streamReady = true;
        return true;
    }

    void WriteHeaders(std::vector<uint8_t>& out)
    {
        ogg_packet id, comm, code;
        vorbis_analysis_headerout(&dsp, &comment, &id, &comm, &code);
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comm);
        ogg_stream_packetin(&stream, &code);
        ogg_page page;
        // Flushing, rather than taking only full pages, ends the pages holding the three header
        // packets before any audio page begins.
        while (ogg_stream_flush(&stream, &page) != 0)
            AppendPage(page, out);
    }

    void Feed(const float* interleaved, int frames, int channels, std::vector<uint8_t>& out)
    {
        if (frames > 0)
        {
            // libvorbis takes one float array per channel, so the interleaved input is split here.
            float** buffer = vorbis_analysis_buffer(&dsp, frames);
            for (int f = 0; f < frames; ++f)
                for (int c = 0; c < channels; ++c)
                    buffer[c][f] = interleaved[f * channels + c];
        }
        // Called with zero frames, this tells libvorbis the input has ended, which later brings
        // the stream to end-of-stream.
        vorbis_analysis_wrote(&dsp, frames);
        Drain(out);
    }

private:
    void Drain(std::vector<uint8_t>& out)
    {
        // Each finished block is analysed and its packets are passed to the stream. pageout emits
        // only full pages.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
            {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0)
                    AppendPage(page, out);
            }
        }
        // Before end of stream a partly filled page stays buffered; once the stream has ended,
        // flush writes out the remainder.
        if (ogg_stream_eos(&stream) == 0)
            return;
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0)
            AppendPage(page, out);
    }

    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool commentReady = false;
    bool dspReady = false;
    bool blockReady = false;
    bool streamReady = false;
};

struct MemoryReader
{
    const std::vector<uint8_t>* data;
    size_t pos;
};

size_t ReadMem(void* dst, size_t size, size_t count, void* src)
{
    auto* r = static_cast<MemoryReader*>(src);
    const size_t want = size * count;
    // Never reads past the end. At the end n is 0, which vorbisfile reads as end of file.
    const size_t n = std::min(want, r->data->size() - r->pos);
    std::memcpy(dst, r->data->data() + r->pos, n);
    r->pos += n;
    // Returns whole items as fread does; a size of 0 yields 0.
    return size ? n / size : 0;
}

} // namespace

bool EncodeOggVorbis(const std::vector<float>& interleaved, int channels, int sampleRate, float quality,
                     uint32_t serial, std::vector<uint8_t>& out, std::string& error)
{
    out.clear();
    // Mono and stereo only, and the sample count must be a whole number of frames.
    if (channels < 1 || channels > 2 || interleaved.size() % static_cast<size_t>(channels) != 0)
    {
        error = "bad channel layout for encoding";
        return false;
    }
    Encoder enc;
    if (!enc.Init(channels, sampleRate, quality, serial))
    {
        error = "vorbis encoder refused the format";
        return false;
    }
    enc.WriteHeaders(out);
    const int frames = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
    constexpr int kChunk = 4096;
    // For example, 10000 frames are fed as 4096, 4096 and 1808.
    for (int f = 0; f < frames; f += kChunk)
        enc.Feed(interleaved.data() + static_cast<size_t>(f) * channels, std::min(kChunk, frames - f),
                 channels, out);
    enc.Feed(nullptr, 0, channels, out);
    return true;
}

bool DecodeOggVorbis(const std::vector<uint8_t>& data, std::vector<float>& interleaved, int& channels,
                     int& sampleRate, std::string& error)
{
    MemoryReader reader{&data, 0};
    // Only a read callback is given, so the stream is opened unseekable and read front to back.
    ov_callbacks callbacks{ReadMem, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0)
    {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    // -1 asks for the current logical stream's info; decoding then keeps this channel count for
    // every read.
    const vorbis_info* info = ov_info(&file, -1);
    channels = info->channels;
    sampleRate = static_cast<int>(info->rate);
    interleaved.clear();
    bool ok = true;
    for (;;)
    {
        float** pcm = nullptr;
        int section = 0;
        // ov_read_float returns frames per channel, not samples. 0 marks the end, and any negative
        // value stops decoding with an error.
        const long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got == 0)
            break;
        if (got < 0)
        {
            error = "damaged Vorbis data";
            ok = false;
            break;
        }
        for (long f = 0; f < got; ++f)
            for (int c = 0; c < channels; ++c)
                interleaved.push_back(pcm[c][f]);
    }
    // Runs on both the success path and the damaged path, so the vorbisfile state is released.
    ov_clear(&file);
    return ok;
}

} // namespace assetgen::audio
