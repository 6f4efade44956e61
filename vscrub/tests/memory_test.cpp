// vscrub's memory scan on a simulated 1 MiB of real-mode memory loaded from an image file
// (VSCRUB_MEMORY_IMAGE): what is found, what is changed, and how the image is written back.
#include "platform/dos/dos.h"
#include "vscrub/tests/harness.h"

namespace {

using namespace vscrub_test;

// ---------------------------------------------------------------------------------------------
// Memory.

class VscrubMemory : public Vscrub {
  protected:
    static constexpr std::uint16_t virus_segment = 0x9000;
    static constexpr std::uint16_t virus_offset = 4;
    static constexpr std::uint16_t vector_offset = 0x0084;  // in the DOS segment

    static std::uint32_t linear(std::uint16_t segment, std::uint16_t offset) {
        return ((std::uint32_t{segment} << 4) + offset) & 0xFFFFF;
    }
    static void put_word(bytes& m, std::uint16_t segment, std::uint16_t offset, std::uint16_t w) {
        m[linear(segment, offset)] = static_cast<std::uint8_t>(w & 0xFF);
        m[linear(segment, static_cast<std::uint16_t>(offset + 1))] =
            static_cast<std::uint8_t>(w >> 8);
    }

    // A resident DH2 at segment v: both copies of the signature, the hook entry, the saved
    // pointer to the original handler (1234h:5678h), and DOS's pointer to the hook.
    static bytes image_with_virus(std::uint16_t v, bool second_copy = true) {
        bytes m(platform::dos::memory_size, 0);
        std::uint8_t signature[virus::signature_length];
        virus::form_signature(signature);
        for (std::size_t i = 0; i < virus::resident_match_length; ++i) {
            m[linear(v, static_cast<std::uint16_t>(virus_offset + i))] = signature[i];
            if (second_copy)
                m[linear(v, static_cast<std::uint16_t>(virus_offset + 0x1400 + i))] = signature[i];
        }
        const std::uint16_t hook = virus::form_hook_entry();
        const auto saved = static_cast<std::uint16_t>(hook + virus::form_vector_distance());
        for (std::uint16_t i = 0; i < 5; ++i)
            m[linear(v, static_cast<std::uint16_t>(hook + i))] = 0xC0 + i;
        m[linear(v, static_cast<std::uint16_t>(saved - 1))] = 0xEA;  // JMP FAR
        put_word(m, v, saved, 0x5678);
        put_word(m, v, static_cast<std::uint16_t>(saved + 2), 0x1234);
        put_word(m, platform::dos::list_of_lists_segment, vector_offset, hook);
        put_word(m, platform::dos::list_of_lists_segment, vector_offset + 2, v);
        return m;
    }

    run_result run_with_image(const bytes& image, std::vector<std::string> args = {"t"}) {
        write_bytes(at("memory.img"), image);
        fs::create_directories(at("t"));
        return run(std::move(args), "", {{"VSCRUB_MEMORY_IMAGE", at("memory.img").string()}});
    }
};

TEST_F(VscrubMemory, AbsentVirusWritesOnlyTheScanLineAndChangesNothing) {
    fs::create_directories(at("t"));
    const run_result plain = run({"t"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_NE(plain.output.find(
                  "... .\n\nScanning Memory for DH2 ...\n\nScanning Files in Directories ...\n"),
              std::string::npos)
        << plain.output;

    const struct {
        const char* what;
        bytes image;
    } cases[] = {
        {"empty image", bytes(platform::dos::memory_size, 0)},
        {"virus only in our own code segment",
         image_with_virus(platform::dos::program_code_segment)},
        {"second copy of the signature missing", image_with_virus(virus_segment, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const run_result r = run_with_image(c.image);
        EXPECT_EQ(r.output.find("Found the DH2"), std::string::npos);
        EXPECT_TRUE(read_bytes(at("memory.img")) == c.image);
    }

    // A file of another size is no memory image: said so, and left alone.
    const bytes wrong(100, 0xAB);
    const run_result r = run_with_image(wrong);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.errors.find(
                  ": not a readable file of 1048576 bytes; it is not used, memory starts empty"),
              std::string::npos)
        << r.errors;
    EXPECT_TRUE(read_bytes(at("memory.img")) == wrong);
}

TEST_F(VscrubMemory, ResidentVirusIsDisabledAndNothingElseChanges) {
    const bytes before = image_with_virus(virus_segment);
    const run_result r = run_with_image(before);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(
        r.output.find("\nScanning Memory for DH2 ...\nFound the DH2 virus active in memory\n\n"
                      "Disabling the virus from any activities..."),
        std::string::npos)
        << r.output;

    bytes expected = before;
    const std::uint16_t hook = virus::form_hook_entry();
    put_word(expected, platform::dos::list_of_lists_segment, vector_offset,
             0x5678);  // DOS points to the original again
    put_word(expected, platform::dos::list_of_lists_segment, vector_offset + 2, 0x1234);
    for (std::uint16_t i = 0; i < 32; ++i) {
        expected[linear(virus_segment, i)] = 0;
        expected[linear(virus_segment, static_cast<std::uint16_t>(0x1400 + i))] = 0;
    }
    const std::uint8_t jump[] = {0xEA, 0x78, 0x56, 0x34, 0x12};  // hook entry: JMP FAR 1234:5678
    for (std::uint16_t i = 0; i < 5; ++i)
        expected[linear(virus_segment, static_cast<std::uint16_t>(hook + i))] = jump[i];
    const bytes after = read_bytes(at("memory.img"));
    ASSERT_EQ(after.size(), expected.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] != expected[i]) {
            ADD_FAILURE() << "memory differs first at " << std::hex << i;
            break;
        }
    }

    // Report only: found, left as it is.
    const run_result look = run_with_image(before, {"-n", "t"});
    EXPECT_NE(look.output.find("Found the DH2 virus active in memory"), std::string::npos);
    EXPECT_EQ(look.output.find("Disabling"), std::string::npos);
    EXPECT_TRUE(read_bytes(at("memory.img")) == before);
}

// The write-back goes to a new file beside the image, made exclusively: a name that another
// user put there before (here a hard link to a file of theirs) is never written through. An
// image named through a symbolic link is not used at all, and nothing is written through it.
TEST_F(VscrubMemory, WriteBackNeverGoesThroughANameMadeBeforeNorThroughALink) {
    const bytes infected_memory = image_with_virus(virus_segment);
    const bytes theirs = {'t', 'h', 'e', 'i', 'r', 's'};
    write_bytes(at("theirs.db"), theirs);
    fs::create_hard_link(at("theirs.db"), at("memory.img.new"));
    const run_result r = run_with_image(infected_memory);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Disabling the virus"), std::string::npos);
    EXPECT_TRUE(read_bytes(at("theirs.db")) == theirs);
    EXPECT_TRUE(read_bytes(at("memory.img")) != infected_memory);  // written back, the virus gone
    EXPECT_EQ(names_in(root),
              (std::vector<std::string>{"memory.img", "memory.img.new", "t", "theirs.db"}));

    write_bytes(at("real.img"), infected_memory);
    fs::create_symlink("real.img", at("link.img"));
    const run_result linked = run({"t"}, "", {{"VSCRUB_MEMORY_IMAGE", at("link.img").string()}});
    EXPECT_EQ(linked.status, 0);
    EXPECT_NE(linked.errors.find(
                  "link.img: a symbolic link, not followed; it is not used, memory starts empty"),
              std::string::npos)
        << linked.errors;
    EXPECT_EQ(linked.output.find("Found the DH2"), std::string::npos);
    EXPECT_TRUE(read_bytes(at("real.img")) == infected_memory);
    EXPECT_TRUE(fs::is_symlink(at("link.img")));
}

}  // namespace
