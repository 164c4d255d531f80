/* Writes tone.ogg, the Ogg Vorbis fixture of the sound tests: 0.5 s of a 441 Hz sine at half
 * scale, mono, 44100 Hz. Rebuild with:
 *   cc make_tone_ogg.c -o /tmp/make_tone_ogg $(pkg-config --cflags --libs vorbisenc vorbis ogg) -lm
 *   /tmp/make_tone_ogg > tone.ogg
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <vorbis/vorbisenc.h>

static void WritePage(const ogg_page* page)
{
    fwrite(page->header, 1, (size_t)page->header_len, stdout);
    fwrite(page->body, 1, (size_t)page->body_len, stdout);
}

int main(void)
{
    const int rate = 44100;
    /* 44100 / 2 = 22050 frames, which is 0.5 s. */
    const int frames = rate / 2;
    vorbis_info info;
    vorbis_info_init(&info);
    /* One channel at quality 0.4; a nonzero result means the encoder refused these settings. */
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.4f) != 0)
        return 1;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    /* Flushing puts the three header packets on their own pages, so the audio starts on a fresh
       page. */
    while (ogg_stream_flush(&stream, &page) != 0)
        WritePage(&page);

    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
        buffer[0][i] = 0.5f * (float)sin(2.0 * M_PI * 441.0 * i / rate);
    vorbis_analysis_wrote(&dsp, frames);
    /* Writing zero frames marks the end of the input, so the encoder releases its last blocks. */
    vorbis_analysis_wrote(&dsp, 0);

    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1)
    {
        vorbis_analysis(&block, NULL);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet))
        {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0)
                WritePage(&page);
        }
    }
    /* Writes the final partial page still held in the stream. */
    while (ogg_stream_flush(&stream, &page) != 0)
        WritePage(&page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return 0;
}
