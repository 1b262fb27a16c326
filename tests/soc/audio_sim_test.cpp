// The simulated SoC's audio family: one object, one PCM stream at a time, the
// descriptors kept whole, and a programmed failure that changes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "vyrsoc/audio.h"

namespace sim = vyrsoc::sim;

class SocAudio : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
    CTvAudio* audio = CTvAudio::getInstance();
};

TEST_F(SocAudio, OneStreamAtATimeCountsWhatIsWritten) {
    EXPECT_EQ(CTvAudio::getInstance(), audio);
    char pcm[10] = {};
    EXPECT_EQ(audio->aml_stream_write(pcm, sizeof pcm), -1) << "no stream";
    EXPECT_EQ(audio->aml_close_output_stream(), -1);
    ASSERT_EQ(audio->aml_open_output_stream(), 0);
    EXPECT_EQ(audio->aml_open_output_stream(), -1) << "one at a time";
    EXPECT_EQ(audio->aml_stream_write(pcm, sizeof pcm), 10);
    EXPECT_EQ(audio->aml_stream_write(nullptr, 4), -1);
    EXPECT_EQ(sim::audio().get().streamBytes, 10u);
    EXPECT_EQ(audio->aml_close_output_stream(), 0);
    EXPECT_EQ(audio->aml_stream_write(pcm, sizeof pcm), -1);
}

TEST_F(SocAudio, PatchDescriptorsAndFailures) {
    EXPECT_EQ(audio->getAudioPatchState(), 0);
    EXPECT_EQ(audio->create_audio_patch(audio->mapSourcetoAudiotupe(SOURCE_HDMI2)), 0);
    EXPECT_EQ(sim::audio().get().patchType, 3);
    EXPECT_EQ(audio->getAudioPatchState(), 1);
    EXPECT_EQ(audio->release_audio_patch(), 0);
    EXPECT_EQ(audio->getAudioPatchState(), 0);

    unsigned char sad[6] = {0x09, 0x07, 0x07, 0x15, 0x07, 0x50};
    EXPECT_EQ(audio->set_ShortAudio_Descriptor(sad, sizeof sad), 0);
    EXPECT_EQ(sim::audio().get().shortAudioDescriptor, std::vector<unsigned char>(sad, sad + 6));
    EXPECT_EQ(sim::callsTo("set_ShortAudio_Descriptor")[0].args, "09 07 07 15 07 50, 6");
    EXPECT_EQ(audio->set_ShortAudio_Descriptor(nullptr, 3), -1);

    sim::queueResult("setAMPMute", -1);
    EXPECT_EQ(audio->setAMPMute(1), -1);
    EXPECT_EQ(sim::audio().get().ampMute, 0) << "a failed call changes nothing";
    EXPECT_EQ(audio->setAMPMute(1), 0);
    EXPECT_EQ(sim::audio().get().ampMute, 1);
    signed char gains[5] = {1, -2, 3, -4, 5};
    EXPECT_EQ(setHpeqData(gains), 0);
    EXPECT_EQ(sim::audio().get().hpeqGains[3], -4);
    EXPECT_EQ(setHpeqData(nullptr), -1);
}
