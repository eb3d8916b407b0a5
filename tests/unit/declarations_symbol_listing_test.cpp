// Symbol table listing: the line of each symbol (name, value, class, type),
// the members under a structure tag, the global lines of the assembly file
// and the undefined-label warnings.
#include "declarations_fixture.h"

namespace {

// A type record is not copyable (its member list owns its index): it is
// made in place.
Type make(int kind, int size, Type* base = nullptr, const char* tag = nullptr, bool no_load = false) {
    // The values are given by position, so they must stay in the order of Type's fields; the
    // braces in the middle give the type an empty member list. The kind comes in as an int and is
    // cast, which lets a test pass a number such as 12.
    return Type{static_cast<TypeKind>(kind), static_cast<uint8_t>(no_load), size, 0, {}, base, tag};
}

// The empty braces clear every field not set below, so the symbol starts unlinked. The class is
// cast from an int so that a case can pass 9.
Symbol make_symbol(const char* name, int storage_class, int value, Type* type) {
    Symbol symbol{};
    symbol.name = name;
    symbol.storage_class = static_cast<StorageClass>(storage_class);
    symbol.value = value;
    symbol.type = type;
    return symbol;
}

// Links the caller's own symbol into the list, so it must live as long as the list is used. The
// result of insert_symbol is dropped: names within one list must differ, or the later one is
// refused and counted as an error.
void append(SymbolList* list, Symbol* symbol) { insert_symbol(symbol, list); }

TEST_F(DeclTest, SymbolLines) {
    Type chr = make(TY_CHAR, 1), lng = make(TY_LONG, 4), uns = make(TY_UNSIGNED, 4);
    Type pc = make(TY_POINTER, 4, &chr), ppc = make(TY_POINTER, 4, &pc);
    // An array is a TY_POINTER with no_load set and the size of the whole: apt is two 6-byte
    // structures, 12 bytes. Without the flag it would be listed as a pointer.
    Type pt = make(TY_STRUCT, 6, nullptr, "pt", true), apt = make(TY_POINTER, 12, &pt, nullptr, true);
    Type anon = make(TY_UNION, 4, nullptr, nullptr, true), panon = make(TY_POINTER, 4, &anon);
    Type fun = make(TY_FUNCTION_DEF, 0, &panon, nullptr, true), en = make(TY_ENUM, 2, nullptr, "col");
    Type odd = make(12, 0), dbl = make(TY_DOUBLE, 8), flt = make(TY_FLOAT, 4), sh = make(TY_SHORT, 2);
    struct Case { Symbol symbol; int depth; const char* line; };
    // A name is padded to ten columns and followed by a space, and a longer one pushes the rest
    // along. Values are hexadecimal with at least six digits: -6 gives fffffffa and 0x1234567
    // keeps its seven. Each depth indents by four spaces. An unknown class or kind adds no text,
    // so "bad" ends after its value and a space.
    const Case cases[] = {
        {make_symbol("x", SC_GLOBAL, 4, &lng), 0, "x          =000004 Global      Long\n"},
        {make_symbol("loc", SC_AUTO, -6, &sh), 0, "loc        =fffffffa Auto        Short\n"},
        {make_symbol("a_name_of_19_chars_", SC_EXTERN, 0x1234567, &ppc), 0,
         "a_name_of_19_chars_ =1234567 External    Pointer to Pointer to Char\n"},
        {make_symbol("arr", SC_STATIC, 3, &apt), 0, "arr        =000003 Static      Array of struct pt \n"},
        {make_symbol("f", SC_GLOBAL, 0, &fun), 0,
         "f          =000000 Global      Function returning Pointer to union <no name> \n"},
        {make_symbol("RED", SC_CONSTANT, 0, stdconst), 0, "RED        =000000 Constant    Long\n"},
        {make_symbol("c", SC_MEMBER, 2, &en), 1, "    c          =000002 Member      enum col \n"},
        {make_symbol("lab", SC_LABEL, 7, nullptr), 0, "lab        =000007 Label\n"},
        {make_symbol("gone", SC_UNDEFINED_LABEL, 8, nullptr), 2, "        gone       =000008 Undefined label\n"},
        {make_symbol("u", SC_AUTO, 8, &uns), 0, "u          =000008 Auto        unsigned long\n"},
        {make_symbol("d", SC_AUTO, 12, &dbl), 0, "d          =00000c Auto        Double\n"},
        {make_symbol("fl", SC_AUTO, 20, &flt), 0, "fl         =000014 Auto        Float\n"},
        {make_symbol("bad", 9, 1, &odd), 0, "bad        =000001 \n"},
    };
    std::string expected_assembly;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new listing file for each case lets the comparison see one line alone. The assembly
        // file is not swapped, so its lines add up over the loop.
        FILE* saved = listing_file;
        listing_file = tmpfile();
        Symbol symbol = c.symbol;
        list_symbol(&symbol, c.depth);
        // EXPECT rather than ASSERT, because a return from here would skip putting the saved
        // listing file back.
        EXPECT_EQ(read_back(listing_file), c.line);
        fclose(listing_file);
        listing_file = saved;
        // Of the cases, x, a_name_of_19_chars_ and f get an assembly line; the static arr does
        // not.
        if (symbol.storage_class == SC_GLOBAL || symbol.storage_class == SC_EXTERN)
            expected_assembly += std::string(";\tglobal\t") + symbol.name + "\n";
    }
    EXPECT_EQ(read_back(assembly_file), expected_assembly);
}

TEST_F(DeclTest, TagMembersAreListedOnceAndIndented) {
    Type lng = make(TY_LONG, 4);
    Type inner = make(TY_STRUCT, 4, nullptr, "in", true);
    Type outer = make(TY_STRUCT, 8, nullptr, "out", true);
    Symbol a = make_symbol("a", SC_MEMBER, 0, &lng), b = make_symbol("b", SC_MEMBER, 4, &inner);
    Symbol i = make_symbol("i", SC_MEMBER, 0, &lng);
    append(&outer.members, &a);
    append(&outer.members, &b);
    // Filled after b was given this type, which works because b points to the same record that the
    // tag "in" uses. Even so, i is listed under the tag only, not under b.
    append(&inner.members, &i);
    Type en = make(TY_ENUM, 2, nullptr, "e");
    Symbol t_out = make_symbol("out", SC_TYPE, 0, &outer), t_in = make_symbol("in", SC_TYPE, 0, &inner);
    Symbol t_en = make_symbol("e", SC_TYPE, 0, &en);
    SymbolList tags{};
    append(&tags, &t_out);
    append(&tags, &t_in);
    append(&tags, &t_en);
    list_symbols(&tags, 0);
    EXPECT_EQ(read_back(listing_file),
              "out        =000000 Type        struct out \n"
              "    a          =000000 Member      Long\n"
              "    b          =000004 Member      struct in \n"
              "in         =000000 Type        struct in \n"
              "    i          =000000 Member      Long\n"
              "e          =000000 Type        enum e \n");
    // Tags and members leave no lines in the assembly file.
    EXPECT_EQ(read_back(assembly_file), "");
}

TEST_F(DeclTest, UndefinedLabelWarnings) {
    Symbol l1 = make_symbol("here", SC_LABEL, 1, nullptr), l2 = make_symbol("there", SC_UNDEFINED_LABEL, 2, nullptr);
    // The variable between the labels must be passed over without ending the walk, so that "far"
    // is still reported.
    Symbol v = make_symbol("v", SC_AUTO, -4, int_type), l3 = make_symbol("far", SC_UNDEFINED_LABEL, 3, nullptr);
    SymbolList list{};
    append(&list, &l1);
    append(&list, &l2);
    append(&list, &v);
    append(&list, &l3);
    // The count is taken before the call to show that these warnings are not counted as errors.
    int errors = error_count;
    list_undefined_labels(&list);
    EXPECT_EQ(read_back(listing_file), "*** UNDEFINED LABEL - there\n*** UNDEFINED LABEL - far\n");
    EXPECT_EQ(error_count, errors);
}

// A chain as long as a declarator may make it is written without recursion.
TEST_F(DeclTest, LongTypeChainsAreWrittenWhole) {
    // Static storage keeps the 20001 records off the stack and zeroes them: the null base of
    // chain[0] ends the chain, and no_load 0 makes every link a pointer, not an array.
    static Type chain[20001];
    chain[0].kind = TY_CHAR;
    chain[0].size = 1;
    for (int i = 1; i <= 20000; i++) {
        chain[i].kind = TY_POINTER;
        chain[i].size = 4;
        chain[i].base = &chain[i - 1];
    }
    list_type(&chain[20000]);
    std::string text = read_back(listing_file);
    // 20000 links of 11 characters and the 4 of "Char" make 220004; the last 15 characters are the
    // final link and the base.
    EXPECT_EQ(text.size(), 20000 * strlen("Pointer to ") + 4);
    EXPECT_EQ(text.substr(text.size() - 15), "Pointer to Char");
}

}  // namespace
