/*
 * Checks sound decoding and playback through SDL_mixer in two settings. With a driver name that
 * SDL lacks, the audio runs silent on a clock the test sets, so ends can be checked to the
 * millisecond. With SDL's dummy driver the mixing is real and takes real time, so those tests poll
 * with a deadline and judge by order or by set. Sounds are mostly generated in memory; tests that
 * need the game's files skip when these are absent.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>
#include <unistd.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include "lang/Error.h"
#include "platform/sdl/ChunkSound.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/OpenAudio.h"

using platform::device::Audio;
using platform::device::ChannelId;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;
using testing::UnorderedElementsAre;

namespace {

// A mono 16-bit WAV of a quiet square wave, `seconds` long at 22050 Hz.
std::vector<unsigned char> wavOf(double seconds) {
    const uint32_t rate = 22050;
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::vector<unsigned char> out;
    // Writes the lowest byte first, as WAV requires: 22050 is 0x5622 and becomes 22 56 00 00 in
    // four bytes.
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
    };
    auto tag = [&](const char* text) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<unsigned char>(text[i]));
        }
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36, plus two bytes a sample. For 0.1 seconds, 2205 samples give 36 +
    // 4410 = 4446.
    put(36 + samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    // Bytes per second, followed by bytes per frame and bits per sample. All three follow from one
    // channel of 16 bits and must change together.
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        // Fifty samples at 0xFC00, which is -1024, alternate with fifty at 0x0400, which is 1024:
        // about 3% of full scale.
        put((i / 50) % 2 ? 0x0400 : 0xFC00, 2);
    }
    return out;
}

// Polls until `count` playbacks have finished or a generous deadline passes.
std::vector<ChannelId> waitForFinished(Audio& audio, size_t count, double seconds = 5) {
    // The list may hold more than `count` entries when several playbacks end between two polls,
    // and fewer when the deadline passes. Callers therefore compare the result instead of assuming
    // its size.
    std::vector<ChannelId> finished;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (finished.size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        audio.takeFinished(finished);
    }
    return finished;
}

// A file of the game's assets when they sit beside the tests; empty otherwise.
std::vector<unsigned char> assetFile(const std::string& id) {
    std::filesystem::path path;
    if (char* base = SDL_GetBasePath()) {
        path = std::filesystem::path(base) / "assets" / id;
        // SDL allocates the base path for the caller, who has to release it with SDL_free.
        SDL_free(base);
    }
    // If the base path is unknown or the file is absent, the stream does not open and the
    // iterators yield an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The loudest sample of a decoded sound and where it lies.
struct Peak {
    int level = 0;
    double seconds = 0;
};

Peak peakOf(const platform::device::SoundData& sound) {
    // The cast is unchecked, so only sounds decoded by the SDL audio may be passed in.
    const Mix_Chunk& chunk = static_cast<const platform::sdl::ChunkSound&>(sound).chunk();
    const auto* samples = reinterpret_cast<const int16_t*>(chunk.abuf);
    Peak peak;
    for (size_t i = 0; i < chunk.alen / sizeof(int16_t); ++i) {
        // Taken as int, because the magnitude of -32768 does not fit in 16 bits.
        const int level = std::abs(static_cast<int>(samples[i]));
        if (level > peak.level) {
            // Left and right samples alternate, so i / 2 is the frame: sample 88200 is frame 44100
            // and lies at 1 second. Of equal peaks the first is kept.
            peak = {level, static_cast<double>(i / 2) / 44100};
        }
    }
    return peak;
}

// The mixed output, read after all channels are mixed (on the audio thread).
struct MixedOutput {
    // Atomic because the audio thread writes these while the test thread reads them.
    std::atomic<int> peak{0};
    std::atomic<long> atFullScale{0};

    static void SDLCALL read(void* self, Uint8* stream, int length) {
        auto& out = *static_cast<MixedOutput*>(self);
        const auto* samples = reinterpret_cast<const int16_t*>(stream);
        // The length is given in bytes, two for each sample.
        for (int i = 0; i < length / 2; ++i) {
            const int level = std::abs(static_cast<int>(samples[i]));
            out.peak = std::max(out.peak.load(), level);
            // The comparison adds 0 or 1. A sample of -32768 has level 32768 and counts as full
            // scale too.
            out.atFullScale += level >= 32767;
        }
    }
};

// No sound device: an audio driver name that SDL does not have.
class SilentAudioTest : public testing::Test {
protected:
    void SetUp() override {
        // The driver name has to be in place before openAudio starts SDL's audio; TearDown takes
        // it out again so that later tests in the process are not affected.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        testing::internal::CaptureStderr();
        // The clock reads the fixture's `now`, so a test moves time by changing that member. The
        // warning is printed during this call, which is why the capture of stderr encloses it.
        audio = platform::sdl::openAudio([this] { return now; });
        warning = testing::internal::GetCapturedStderr();
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // Starts away from zero, so that a playback measured from zero instead of from its own start
    // would fail. It is declared before `audio` and thus outlives it, as the clock refers to it.
    double now = 100;
    std::unique_ptr<Audio> audio;
    std::string warning;
};

// The sound device is SDL's dummy driver: real mixing, in real time, into nowhere.
class MixerAudioTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // No clock is passed: here playbacks end when the mixer has really played them.
        audio = platform::sdl::openAudio(nullptr);
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    std::unique_ptr<Audio> audio;
};

} // namespace

TEST_F(SilentAudioTest, WarnsOnceAndFinishesPlaybacksOnTheClock) {
    EXPECT_THAT(warning, StartsWith("No audio device: the game runs silent ("));
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1);
    EXPECT_TRUE(audio->isSilent());

    const auto sound = audio->decode(wavOf(0.2), "sfx/hit1.wav", false);
    EXPECT_NEAR(sound->duration(), 0.2, 0.001);

    struct Row {
        const char* name;
        double start;
        int loops;
        double length;
    };
    // The length is (duration - start) times the number of rounds. For a start of 0.1 and one more
    // loop that is (0.2 - 0.1) * 2 = 0.2.
    const Row rows[] = {
        {"once", 0, 0, 0.2},
        {"two more loops", 0, 2, 0.6},
        {"a negative count plays once", 0, -1, 0.2},
        {"each loop from the start position", 0.1, 1, 0.2},
        {"starting past the end", 0.5, 3, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ChannelId id = audio->play(sound, row.start, row.loops);
        std::vector<ChannelId> finished;
        if (row.length > 0) {
            // Stops 1 ms short of the end, where nothing may have finished. The 2 ms added below
            // then pass the end by 1 ms. The clock is not reset between rows, so each playback
            // starts at a later time.
            now += row.length - 0.001;
            audio->takeFinished(finished);
            EXPECT_THAT(finished, IsEmpty());
        }
        now += 0.002;
        audio->takeFinished(finished);
        EXPECT_THAT(finished, ElementsAre(id));
    }
}

TEST_F(SilentAudioTest, ASoundWithoutDataFinishesAtOnce) {
    const ChannelId id = audio->play(nullptr, 0, 3);
    std::vector<ChannelId> finished;
    // The clock has not moved since play, and the loop count of 3 makes no difference without
    // data.
    audio->takeFinished(finished);
    EXPECT_THAT(finished, ElementsAre(id));
}

TEST_F(MixerAudioTest, ASoundWithoutDataFinishesAtOnce) {
    const ChannelId id = audio->play(nullptr, 0, 3);
    std::vector<ChannelId> finished;
    // A single call without polling: the mixer must report this playback as promptly as the silent
    // audio does.
    audio->takeFinished(finished);
    EXPECT_THAT(finished, ElementsAre(id));
}

TEST_F(SilentAudioTest, OverlappingPlaybacksFinishInTheirOrderAndStoppedOnesNever) {
    const auto shortSound = audio->decode(wavOf(0.1), "sfx/jump.wav", false);
    const auto longSound = audio->decode(wavOf(0.3), "sfx/splat.wav", false);
    const ChannelId longer = audio->play(longSound, 0, 0);
    const ChannelId shorter = audio->play(shortSound, 0, 0);
    const ChannelId stopped = audio->play(shortSound, 0, 0);
    audio->stop(stopped);
    audio->stop(12345); // unknown: ignored
    now += 1;
    std::vector<ChannelId> finished;
    audio->takeFinished(finished);
    // The order follows the end times, 0.1 before 0.3, and not the order in which the playbacks
    // were started.
    EXPECT_THAT(finished, ElementsAre(shorter, longer));
}

TEST(Audio, BadFilesFailNamingTheFile) {
    // It opens with the RIFF tag but has no WAVE after it, so looking at the first four bytes
    // alone would not reject it.
    const std::vector<unsigned char> garbage = {'R', 'I', 'F', 'F', 0, 1, 2, 3, 'n', 'o', 'p', 'e'};
    struct Row {
        std::vector<unsigned char> bytes;
        bool music;
        const char* message;
    };
    // For the garbage rows just the start of the message is compared, since the rest is the reason
    // for the failure.
    const Row rows[] = {
        {{}, false, "Cannot decode the sound sfx/hit1.wav: the file is empty"},
        {{}, true, "Cannot decode the music sfx/hit1.wav: the file is empty"},
        {garbage, false, "Cannot decode the sound sfx/hit1.wav: "},
        {garbage, true, "Cannot decode the music sfx/hit1.wav: "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_THAT([&] { platform::sdl::decodeSound(row.bytes, "sfx/hit1.wav", row.music); },
                    ThrowsMessage<lang::Error>(StartsWith(row.message)));
    }
}

TEST(Audio, DecodesMp3IntoAPlayableSound) {
    // The game's music when the assets sit beside the tests, else one made with lame if it is installed.
    std::filesystem::path path;
    if (char* base = SDL_GetBasePath()) {
        path = std::filesystem::path(base) / "assets/sfx/music1.mp3";
        SDL_free(base);
    }
    if (!std::filesystem::exists(path)) {
        const auto dir = std::filesystem::path(testing::TempDir());
        const std::string own = std::to_string(getpid()); // test processes run side by side
        const auto wav = dir / ("audio-test-" + own + ".wav");
        path = dir / ("audio-test-" + own + ".mp3");
        const auto bytes = wavOf(0.5);
        // The temporary stream is closed at the end of this statement, so the WAV is completely
        // written before lame reads it.
        std::ofstream(wav, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        const std::string command = "lame --quiet '" + wav.string() + "' '" + path.string() + "' 2>/dev/null";
        // A missing lame also gives a nonzero status, so the test is skipped and does not fail.
        if (std::system(command.c_str()) != 0) {
            GTEST_SKIP() << "no MP3 file to test with";
        }
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto music = platform::sdl::decodeSound(bytes, "sfx/music1.mp3", true);
    // Just a lower bound, as an MP3 encoder may pad the 0.5 seconds, and the game's own file has
    // another length.
    EXPECT_GT(music->duration(), 0.4);
}

TEST_F(MixerAudioTest, PlaysSeveralSoundsAndTheMusicTogether) {
    EXPECT_TRUE(audio->isSilent()); // the dummy driver is heard by no one
    const auto sound = audio->decode(wavOf(0.1), "sfx/hit1.wav", false);
    // The bytes are a WAV in spite of the name, so the decoder has to go by the content.
    const auto music = audio->decode(wavOf(0.15), "sfx/music1.mp3", true);
    EXPECT_NEAR(sound->duration(), 0.1, 0.001);

    // More playbacks at once than the mixer has channels at first.
    std::vector<ChannelId> ids;
    ids.push_back(audio->play(music, 0, 0));
    for (int i = 0; i < 20; ++i) {
        // Odd rounds pass -1, which also plays once; an endless loop would keep its id from ever
        // finishing.
        ids.push_back(audio->play(sound, 0, i % 2 ? -1 : 0));
    }
    auto finished = waitForFinished(*audio, ids.size());
    // Many playbacks end at nearly the same moment, so both lists are sorted and compared as sets
    // of ids.
    std::sort(finished.begin(), finished.end());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(finished, ids);
}

TEST_F(MixerAudioTest, LoopsLastTheirCountAndStoppedPlaybacksNeverFinish) {
    // Judged by the order of completion, not by the wall clock, which a loaded machine stretches.
    const auto sound = audio->decode(wavOf(0.1), "sfx/hit1.wav", false);
    // Expected lengths: looped 3 * 0.1 = 0.3 seconds, fromMiddle 0.05 and once 0.1. They must
    // therefore finish in the reverse of the order in which they started.
    const ChannelId looped = audio->play(sound, 0, 2);
    const ChannelId stopped = audio->play(sound, 0, 3);
    const ChannelId fromMiddle = audio->play(sound, 0.05, 0);
    const ChannelId once = audio->play(sound, 0, 0);
    audio->stop(stopped);

    EXPECT_THAT(waitForFinished(*audio, 1), ElementsAre(fromMiddle));
    EXPECT_THAT(waitForFinished(*audio, 1), ElementsAre(once));
    EXPECT_THAT(waitForFinished(*audio, 1), ElementsAre(looped));
    // The stopped playback would have lasted 4 * 0.1 = 0.4 seconds, so by the end of this further
    // half second it would have been reported.
    EXPECT_THAT(waitForFinished(*audio, 1, 0.5), IsEmpty());
}

TEST_F(MixerAudioTest, SoundsFromAnotherDeviceAreRefused) {
    struct Foreign : platform::device::SoundData {
        double duration() const override { return 1; }
    };
    EXPECT_THAT([&] { audio->play(std::make_shared<Foreign>(), 0, 0); },
                ThrowsMessage<lang::Error>(StrEq("Cannot play a sound that this audio device did not decode")));
}

TEST_F(MixerAudioTest, MusicDecodesInTheBackgroundAndPlaysOnceItIsThere) {
    const auto bytes = assetFile("sfx/music3.mp3");
    if (bytes.empty()) {
        GTEST_SKIP() << "the game's music is not beside the tests";
    }
    // Asked for at once, before the samples may be there: each playback starts when they are.
    const auto music = audio->decode(bytes, "sfx/music3.mp3", true);
    // The music lasts 1814400 / 44100, about 41.14 seconds, so this playback has some 0.14 seconds
    // to go and the stopped one some 0.24. The stop may arrive before the samples do and must hold
    // even then.
    const ChannelId fromNearTheEnd = audio->play(music, 41.0, 0);
    const ChannelId stopped = audio->play(music, 40.9, 0);
    audio->stop(stopped);
    EXPECT_NEAR(music->duration(), 1814400 / 44100.0, 0.01); // waits for the decode
    EXPECT_THAT(waitForFinished(*audio, 1), ElementsAre(fromNearTheEnd));
    EXPECT_THAT(waitForFinished(*audio, 1, 0.3), IsEmpty());

    // A file that does not decode is told on first use, naming it.
    const std::vector<unsigned char> garbage(4096, 0x55);
    const auto broken = audio->decode(garbage, "sfx/music3.mp3", true);
    EXPECT_THAT(
        [&] {
            audio->play(broken, 0, 0);
            // Decoding runs in the background, so the error may come out of play or out of a later
            // poll; the lambda covers both.
            waitForFinished(*audio, 1);
        },
        ThrowsMessage<lang::Error>(StartsWith("Cannot decode the music sfx/music3.mp3: ")));
    EXPECT_THAT([&] { broken->duration(); },
                ThrowsMessage<lang::Error>(StartsWith("Cannot decode the music sfx/music3.mp3: ")));
}

TEST_F(MixerAudioTest, TheMusicAndThreeOfTheLoudestHitAtOnceDoNotClip) {
    const auto musicFile = assetFile("sfx/music3.mp3");
    const auto hitFile = assetFile("sfx/hit1.wav");
    if (musicFile.empty() || hitFile.empty()) {
        GTEST_SKIP() << "the game's sounds are not beside the tests";
    }
    const auto music = audio->decode(musicFile, "sfx/music3.mp3", true);
    const auto hit = audio->decode(hitFile, "sfx/hit1.wav", false);
    const Peak musicPeak = peakOf(*music);
    const Peak hitPeak = peakOf(*hit);
    // Even with all four peaks in the same sample.
    const double gain = Mix_MasterVolume(-1) / static_cast<double>(MIX_MAX_VOLUME);
    EXPECT_LT(gain * (musicPeak.level + 3 * hitPeak.level), 32767);

    // Mixed for real, peaks as close together as the mixer's buffers let them be.
    MixedOutput out;
    // The hook must be installed before the first play to see all of the output, and removed
    // before `out` goes out of scope, because the audio thread writes through that pointer.
    Mix_SetPostMix(&MixedOutput::read, &out);
    // Each sound starts 0.05 seconds ahead of its own loudest sample, so that the peaks meet
    // shortly after the start.
    audio->play(music, musicPeak.seconds - 0.05, 0);
    for (int i = 0; i < 3; ++i) {
        audio->play(hit, hitPeak.seconds - 0.05, 0);
    }
    // Waits for three of the four playbacks, so the music need not run to its end.
    waitForFinished(*audio, 3);
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_EQ(out.atFullScale.load(), 0);
    // A single hit would reach no more than this level, so a higher peak shows that the sounds
    // were added together.
    EXPECT_GT(out.peak.load(), gain * hitPeak.level) << "the sounds were not mixed";
}
