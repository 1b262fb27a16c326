#pragma once
// Media files made at test time with GStreamer itself: short (about 1 s) so
// that real-time playback keeps tests fast.
#include <string>

namespace vyrtest {
namespace media {

enum class Fixture {
    OggVorbis,    // audio, Vorbis in Ogg
    Mp3,          // audio, MPEG layer 3
    Wav,          // audio, PCM in WAV
    WebmVideo,    // VP8 video (160x120) with a Vorbis audio track in WebM
    OggTwoAudio,  // two Vorbis tracks in one Ogg
    TaggedOgg,    // Vorbis with title "Fixture Title", artist "Fixture Artist", album "Fixture Album"
    TaggedMp3,    // MP3 with the same tags in ID3v2
    Jpeg,         // one 64x48 JPEG image
};

// Short file name of a fixture ("a.ogg", "a.mp3", ...).
const char* fixtureName(Fixture f);

// Writes the fixture to `path`; false (with the reason in *error) on failure.
bool makeFixture(Fixture f, const std::string& path, std::string* error = nullptr);

// Bytes no type finder recognises (a fixed pseudo-random sequence).
bool writeJunk(const std::string& path, size_t size = 16384);

// Runs a gst-launch style pipeline whose "filesink name=out" writes `path`, to the end.
bool runToFile(const std::string& pipeline, const std::string& path, std::string* error = nullptr);

}  // namespace media
}  // namespace vyrtest
