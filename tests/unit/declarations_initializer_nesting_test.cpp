// Initializers nest at most 500 deep. Structure types nest without bound
// (each one may hold the one defined before it), so the reader of their
// initializers must not recurse once per level: an element beyond the limit
// is error 6 and is skipped whole, its bytes are reserved as zeros, and the
// declarations after it are read as usual.
#include "declarations_fixture.h"

namespace {

class InitializerNesting : public DeclTest {};

// `levels` structures, each holding the previous one, the innermost a char;
// an object of the outermost initialized with as many braces around 1, and
// an int after it.
std::string chain(int levels) {
    std::string text = "struct s1 { char a; };\n";
    for (int i = 2; i <= levels; i++)
        text += "struct s" + std::to_string(i) + " { struct s" + std::to_string(i - 1) + " b; };\n";
    text += "struct s" + std::to_string(levels) + " v = " + std::string(levels, '{') + "1" +
            std::string(levels, '}') + ";\nint after = 5;\n";
    return text;
}

TEST_F(InitializerNesting, DeeperElementsAreSkippedAndReservedAsZeros) {
    // Every structure has size 1 and is aligned to 2: v at 0, one padding
    // byte, then after. With 499 structures the char is the 500th nested
    // initializer and is read; with 500 or more it lies beyond the limit.
    const std::string read = "\tEVEN\n\tEVEN\nv:\n\tdc.b\t1,0\n\tEVEN\nafter:\n\tdc.l\t5\n";
    const std::string skipped = "\tEVEN\n\tEVEN\nv:\n\tds.b\t1\n\tdc.b\t0\n\tEVEN\nafter:\n\tdc.l\t5\n";
    const struct {
        int levels;
        const std::string& assembly;
        int errors;
    } cases[] = {{499, read, 0}, {500, skipped, 1}, {5000, skipped, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        TearDown();
        SetUp();
        open_source(chain(c.levels));
        parse_translation_unit();
        EXPECT_EQ(read_back(assembly_file), c.assembly);
        EXPECT_EQ(error_count, c.errors);
        if (c.errors) {
            EXPECT_EQ(listed_errors(), std::vector<int>{6});
        }
    }
}

}  // namespace
