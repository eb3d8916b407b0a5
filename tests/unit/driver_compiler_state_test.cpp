// The one reset of the compiler state: from the middle of a file (an
// include open, a macro read, a function's records in the local pool) it
// leaves nothing behind that the next file would see, no stream open;
// between files only the label counter, the data offset and the output
// mode go on.
#include "source_fixture.h"

#include <dirent.h>
#include <unistd.h>

#include "codegen/instructions.h"
#include "declarations/declarations.h"
#include "output/asm_writer.h"

namespace {

struct Outputs {
    std::string assembly;
    std::string listing;
    std::string console;
    bool operator==(const Outputs&) const = default;
};

// Compiles `text` as the driver compiles a file, from the state left by
// the case.
Outputs compile(const std::string& text) {
    listing_file = tmpfile();
    assembly_file = tmpfile();
    Outputs out;
    out.console = support::console_of([&] {
        support::open_source_text(text);
        parse_translation_unit();
        write_summary();
        release_global_pool();
    });
    out.assembly = support::read_back(assembly_file);
    out.listing = support::read_back(listing_file);
    return out;
}

int open_descriptors() {
    int count = 0;
    DIR* directory = opendir("/proc/self/fd");
    if (!directory) return -1;
    while (readdir(directory)) count++;
    closedir(directory);
    return count;
}

const char* const program =
    "#define N 3\n"
    "struct pair { int a, b; } p;\n"
    "char *s = \"hi\";\n"
    "f(x) int x; { switch (x) { case 1: return N; } return p.b + x; }\n"
    "int ) error;\n";

class Reset : public FrontTest {
protected:
    std::string saved_directory;
    std::string directory;

    void SetUp() override {
        FrontTest::SetUp();
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        saved_directory = cwd;
        char name[] = "/tmp/front-reset-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        directory = name;
        ASSERT_EQ(chdir(name), 0);
    }

    void TearDown() override {
        FrontTest::TearDown();
        EXPECT_EQ(chdir(saved_directory.c_str()), 0);
        EXPECT_EQ(system(("rm -rf " + directory).c_str()), 0);
    }
};

TEST_F(Reset, FromTheMiddleOfAFileNothingIsLeft) {
    FILE* header = fopen("h.h", "w");
    ASSERT_NE(header, nullptr);
    fputs("#define M 7\nint from_h;\nint more;\n", header);
    fclose(header);

    support::reset_all();
    int descriptors = open_descriptors();
    Outputs first = compile(program);
    ASSERT_NE(first.assembly.find("dc.b"), std::string::npos);

    // Halfway through: inside the included file, a macro read, a function's
    // records, a waiting literal, an instruction and an error.
    support::reset_with_outputs();
    open_source("#define N 99\n#include \"h.h\"\nint after;\n");
    while (current_token != TK_EOF && !(current_token == TK_IDENTIFIER && names_equal(token_identifier, "from_h")))
        next_token();
    ASSERT_EQ(include_depth, 1);
    global_pool_active = 0;
    insert_symbol(new_symbol(save_string("local"), SC_AUTO, -4, int_type), &local_symbols);
    insert_symbol(new_symbol(save_string("p"), SC_GLOBAL, 0, int_type), &global_symbols);
    emit_instruction(OP_RTS, 0, nullptr, nullptr);
    add_string_literal("left over");
    report_error(3);

    reset_compiler_state(RESET_EVERYTHING);
    EXPECT_EQ(source_file, nullptr);
    EXPECT_EQ(listing_file, nullptr);
    EXPECT_EQ(assembly_file, nullptr);
    EXPECT_EQ(include_depth, 0);
    EXPECT_EQ(open_descriptors(), descriptors);
    EXPECT_EQ(compile(program), first);
}

TEST_F(Reset, BetweenFilesTheCounterTheOffsetAndTheModeGoOn) {
    Outputs first = compile(program);
    int label = next_label;
    int32_t offset = data_offset;
    int mode = output_mode;
    ASSERT_GT(label, 1);
    ASSERT_GT(offset, 0);
    ASSERT_NE(mode, MODE_NONE);

    reset_compiler_state(RESET_FOR_NEXT_FILE | RESET_CLOSE_FILES);
    EXPECT_EQ(next_label, label);
    EXPECT_EQ(data_offset, offset);
    EXPECT_EQ(output_mode, mode);
    // The next file numbers its labels on, so its code differs.
    EXPECT_NE(compile(program).assembly, first.assembly);

    reset_compiler_state(RESET_EVERYTHING);
    EXPECT_EQ(next_label, 1);
    EXPECT_EQ(data_offset, 0);
    EXPECT_EQ(output_mode, MODE_NONE);
    EXPECT_EQ(compile(program), first);
}

}  // namespace
