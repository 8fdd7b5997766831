/*
 * Encodes interleaved float samples to an Ogg Vorbis file in one pass. Samples become Vorbis
 * blocks, blocks become packets, packets fill Ogg pages, and the pages go to the output stream.
 * Tags have to be added before the samples are written, because the comment header goes out ahead
 * of the audio.
 */
#include "oggwriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

// No difference anyone hears in the game's songs.
constexpr float kQuality = 0.4f;

class TOggWriter {
 public:
  TOggWriter(const std::string& path, int channels, int rate)
      : FOut(path, std::ios::binary | std::ios::trunc), FChannels(channels) {
    if (!FOut) throw std::runtime_error("cannot write " + path);
    vorbis_info_init(&FInfo);
    vorbis_comment_init(&FComments);
    if (vorbis_encode_init_vbr(&FInfo, channels, rate, kQuality) != 0)
      throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(channels) + " channels at " +
                               std::to_string(rate) + " Hz");
  }
  ~TOggWriter() {
    // Tells whether Write got as far as setting up the stream, block and analysis state; a writer
    // destroyed earlier has only the comments and info to clear. The analysis state refers to
    // FInfo, so FInfo is cleared last.
    if (FStarted) {
      ogg_stream_clear(&FStream);
      vorbis_block_clear(&FBlock);
      vorbis_dsp_clear(&FDsp);
    }
    vorbis_comment_clear(&FComments);
    vorbis_info_clear(&FInfo);
  }
  void Tag(const std::string& name, const std::string& value) {
    vorbis_comment_add_tag(&FComments, name.c_str(), value.c_str());
  }
  // Writes the headers, then the samples, then the end of the stream.
  void Write(const std::vector<float>& samples, int serial) {
    vorbis_analysis_init(&FDsp, &FInfo);
    vorbis_block_init(&FDsp, &FBlock);
    ogg_stream_init(&FStream, serial);
    FStarted = true;
    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&FDsp, &FComments, &header, &comments, &code);
    ogg_stream_packetin(&FStream, &header);
    ogg_stream_packetin(&FStream, &comments);
    ogg_stream_packetin(&FStream, &code);
    ogg_page page;
    while (ogg_stream_flush(&FStream, &page)) Page(page);
    // Whole frames only: 7 stereo samples give 3 frames, and the odd sample is dropped.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(FChannels);
    constexpr std::size_t kPiece = 4096;
    for (std::size_t at = 0; at < frames; at += kPiece) {
      // The last piece may be shorter: 10000 frames go in as 4096, 4096 and 1808.
      const std::size_t n = std::min(kPiece, frames - at);
      float** planes = vorbis_analysis_buffer(&FDsp, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < FChannels; ++c) planes[c][i] = samples[(at + i) * FChannels + c];
      vorbis_analysis_wrote(&FDsp, static_cast<int>(n));
      Drain();
    }
    // A count of zero marks the end of the input, so the encoder releases its remaining blocks and
    // flags the last packet as the end of the stream.
    vorbis_analysis_wrote(&FDsp, 0);
    Drain();
    // Page does not check its writes; a failed one leaves the stream in a failed state, which
    // shows up here.
    if (!FOut.flush()) throw std::runtime_error("writing the Ogg file failed");
  }

 private:
  void Page(const ogg_page& page) {
    FOut.write(reinterpret_cast<const char*>(page.header), page.header_len);
    FOut.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
  // Takes every block the encoder has ready and returns once it needs more input, so it runs after
  // each piece and again after the end mark.
  void Drain() {
    while (vorbis_analysis_blockout(&FDsp, &FBlock) == 1) {
      vorbis_analysis(&FBlock, nullptr);
      vorbis_bitrate_addblock(&FBlock);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&FDsp, &packet)) {
        ogg_stream_packetin(&FStream, &packet);
        // Unlike the header flush, this yields a page only when enough data has gathered or the
        // stream has ended, which keeps page overhead low.
        ogg_page page;
        while (ogg_stream_pageout(&FStream, &page)) Page(page);
      }
    }
  }

  std::ofstream FOut;
  int FChannels;
  bool FStarted = false;
  vorbis_info FInfo{};
  vorbis_comment FComments{};
  vorbis_dsp_state FDsp{};
  vorbis_block FBlock{};
  ogg_stream_state FStream{};
};

}  // namespace

void WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels, int rate,
                    const std::vector<std::pair<std::string, std::string>>& comments, int serial) {
  TOggWriter writer(path, channels, rate);
  for (const auto& [name, value] : comments) writer.Tag(name, value);
  writer.Write(samples, serial);
}
