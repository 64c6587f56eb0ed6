// sound_synth: writes the game's sound clips as WAV files under a content folder.
//   sound_synth <content dir>
// A file whose bytes are already right is left alone; others are written beside and renamed into place,
// so a reader never sees half a file.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "synth.h"

namespace
{

bool SameBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return false;
    }
    const std::vector<std::uint8_t> existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return existing == bytes;
}

bool WriteAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    // Several build folders may run this at once: each writes a file of its own before the rename.
    std::filesystem::path temporary = file;
    temporary += ".part" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
        {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: sound_synth <content dir>\n");
        return 2;
    }
    const std::filesystem::path content = argv[1];
    int written = 0;
    for (const soundsynth::NamedClip& named : soundsynth::GameClips())
    {
        const std::filesystem::path file = content / (named.resourcePath + ".wav");
        const std::vector<std::uint8_t> bytes = named.clip.WavBytes();
        if (SameBytes(file, bytes))
        {
            continue;
        }
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error || !WriteAtomically(file, bytes))
        {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", file.string().c_str());
            return 1;
        }
        ++written;
    }
    if (written > 0)
    {
        std::printf("sound_synth: %d clips written to %s\n", written, (content / "Sounds").string().c_str());
    }
    return 0;
}
