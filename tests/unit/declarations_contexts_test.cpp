// Declaration contexts: where symbols go and which pool holds them, the
// recovery of brace lists whose elements read nothing, the table of
// enumeration constants in type names, and definitions met where none may
// stand.
#include "declarations_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Bytes taken from the local pool so far (its current block only).
int local_bytes() { return local_pool.first_block ? local_pool.bytes_used : 0; }

// Inside a function body, as the function compiler leaves things there.
void enter_function() {
    function_in_progress = true;
    global_pool_active = 0;
}

// Walks what a symbol's type reaches, so that a sanitizer build catches
// records left in a released pool.
int touch(const Symbol* symbol) {
    int sum = static_cast<int>(strlen(symbol->name));
    for (const Type* t = symbol->type; t; t = t->base) {
        sum += t->kind;
        for (const Symbol* m = t->members.head(); m; m = m->next) sum += static_cast<int>(strlen(m->name));
    }
    return sum;
}

// No record that the symbol reaches (name, type chain, members and their
// types) lies in the local pool.
bool outside_local_pool(const Symbol* symbol) {
    if (in_local_pool(symbol) || in_local_pool(symbol->name)) return false;
    for (const Type* t = symbol->type; t; t = t->base) {
        if (in_local_pool(t)) return false;
        for (const Symbol* m = t->members.head(); m; m = m->next)
            if (!outside_local_pool(m)) return false;
    }
    return true;
}

TEST_F(DeclTest, GlobalRecordsMetInsideAFunctionUseTheGlobalPool) {
    struct Case { const char* source; int context; const char* name; SymbolList* table; };
    const Case cases[] = {
        {"extern int e; {", DC_BODY, "e", &global_symbols},
        {"extern struct { int a; } *es; {", DC_BODY, "es", &global_symbols},
        {"static int s; {", DC_PARAMETERS, "s", &global_symbols},
        {"struct tg { int a; char *b; } *p; {", DC_BODY, "tg", &tag_symbols},
        {"enum et { E1, E2 } v; {", DC_BODY, "et", &tag_symbols},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        SetUp();
        enter_function();
        open_source(c.source);
        int before = local_bytes();
        parse_declarations(c.context);
        EXPECT_EQ(current_token, TK_LBRACE);
        EXPECT_EQ(global_pool_active, 0);
        if (c.table == &global_symbols) {
            EXPECT_EQ(local_bytes(), before);
            EXPECT_EQ(local(c.name), nullptr);
        }
        release_local_pool();
        Symbol* symbol = find_in_list(c.name, c.table);
        ASSERT_NE(symbol, nullptr);
        EXPECT_GT(touch(symbol), 0);
        TearDown();
    }
}

TEST_F(DeclTest, ParameterDeclarationsReportMisplacedStorageClasses) {
    enter_function();
    open_source("static int s; extern int e; register int r; int p; {");
    parse_declarations(DC_PARAMETERS);
    EXPECT_EQ(current_token, TK_LBRACE);
    ASSERT_NE(local("r"), nullptr);
    EXPECT_EQ(local("r")->storage_class, SC_AUTO);
    ASSERT_NE(global("s"), nullptr);
    EXPECT_EQ(global("s")->storage_class, SC_STATIC);
    EXPECT_EQ(global("e")->storage_class, SC_EXTERN);
    EXPECT_EQ(listed_errors(), (std::vector<int>{12, 12}));
}

TEST_F(DeclTest, BodyLayoutCountsDownFromTheFrame) {
    enter_function();
    frame_size = 0;
    open_source("char c; int i; short s[3]; x = 1;");
    parse_declarations(DC_BODY);
    EXPECT_EQ(local("c")->value, -1);
    EXPECT_EQ(local("i")->value, -6);
    EXPECT_EQ(local("s")->value, -12);
    EXPECT_EQ(frame_size, 12);
    EXPECT_EQ(current_token, TK_IDENTIFIER);  // a statement: not read here
    frame_size = 0;
}

// A definition can only follow file-level declarations: anywhere else its
// name is declared as a function and its braces are left to the caller.
TEST_F(DeclTest, DefinitionsInsideAFunctionAreDeclarations) {
    enter_function();
    open_source("int g() { }");
    parse_declarations(DC_BODY);
    EXPECT_EQ(local("g"), nullptr);
    ASSERT_NE(global("g"), nullptr);
    EXPECT_EQ(global("g")->type->kind, TY_FUNCTION);
    EXPECT_EQ(listed_errors(), std::vector<int>{6});
}

// A function declared among a body's declarations names the file-level
// function: it enters the global table with records of the global pool and
// takes no frame slot; no storage class but extern is allowed on it.
TEST_F(DeclTest, FunctionsDeclaredInABodyNameTheFileLevelFunction) {
    struct Case {
        const char* source;
        const char* name;
        int storage_class;
        int frame;
        std::vector<int> errors;
    };
    const Case cases[] = {
        {"int f(); {", "f", SC_EXTERN, 0, {}},
        {"int k, f(); {", "f", SC_EXTERN, 4, {}},
        {"char *f(), c; {", "f", SC_EXTERN, 1, {}},
        {"struct { int a; char *b; } *f(); {", "f", SC_EXTERN, 0, {}},
        {"int (*f())[3]; {", "f", SC_EXTERN, 0, {}},
        {"extern int f(); {", "f", SC_EXTERN, 0, {}},
        {"register int f(); {", "f", SC_EXTERN, 0, {12}},
        {"static int f(), s; {", "f", SC_STATIC, 0, {12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        SetUp();
        enter_function();
        frame_size = 0;
        open_source(c.source);
        parse_declarations(DC_BODY);
        EXPECT_EQ(current_token, TK_LBRACE);
        EXPECT_EQ(global_pool_active, 0);
        EXPECT_EQ(frame_size, c.frame);
        EXPECT_EQ(local(c.name), nullptr);
        EXPECT_EQ(listed_errors(), c.errors);
        Symbol* symbol = global(c.name);
        ASSERT_NE(symbol, nullptr);
        EXPECT_TRUE(outside_local_pool(symbol));
        release_local_pool();
        EXPECT_EQ(symbol->storage_class, c.storage_class);
        ASSERT_NE(symbol->type, nullptr);
        EXPECT_EQ(symbol->type->kind, TY_FUNCTION);
        EXPECT_GT(touch(symbol), 0);
        frame_size = 0;
        TearDown();
    }
}

TEST_F(DeclTest, DefinitionsInsideMemberListsAreDeclarations) {
    open_source("struct s { int f() { } ; int k; } v; int after;");
    parse_declarations(DC_FILE);
    Symbol* tag = find_in_list("s", &tag_symbols);
    ASSERT_NE(tag, nullptr);
    Symbol* f = find_in_list("f", &tag->type->members);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->type->kind, TY_FUNCTION);
    EXPECT_EQ(global_pool_active, 1);
}

TEST_F(DeclTest, EnumerationConstantsOfTypeNames) {
    open_source("enum { K1, K2 }");
    parse_type_specifier(nullptr);
    EXPECT_NE(global("K2"), nullptr);
    EXPECT_EQ(local("K2"), nullptr);

    enter_function();
    open_source("enum { L1, L2 }");
    parse_type_specifier(nullptr);
    ASSERT_NE(local("L2"), nullptr);
    EXPECT_EQ(local("L2")->value, 1);
    EXPECT_EQ(global("L2"), nullptr);
}

// Elements that read no token end the list; the errors of the element are
// still reported and the next declaration is read normally.
TEST_F(DeclTest, BraceListsOfUnreadableElementsEnd) {
    struct Case { const char* source; std::vector<int> errors; };
    const Case cases[] = {
        {"float fa[3] = {1.5, 2.5}; int after;", {8}},
        {"int m[2][2] = {1, 2, 3, 4}; int after;", {10}},
        {"struct nt sa[2] = {1, 2}; int after;", {6, 6, 9}},
        {"int ok[2][2] = {{1, 2}, {3}}; int after;", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        SetUp();
        open_source(c.source);
        parse_declarations(DC_FILE);
        EXPECT_NE(global("after"), nullptr);
        EXPECT_EQ(listed_errors(), c.errors);
        TearDown();
    }
}

// Error codes by listed line: "line:code" in listing order.
std::vector<std::string> errors_by_line(const std::string& listing) {
    std::vector<std::string> out;
    int line = 0;
    size_t at = 0;
    while (at < listing.size()) {
        size_t end = listing.find('\n', at);
        if (end == std::string::npos) end = listing.size();
        std::string text = listing.substr(at, end - at);
        int code;
        if (sscanf(text.c_str(), " *** error %d", &code) == 1)
            out.push_back(std::to_string(line) + ":" + std::to_string(code));
        else if (text.size() > 7 && text[6] == '\t')
            line = atoi(text.c_str());
        at = end + 1;
    }
    return out;
}

// The constant reader reports a constant of the wrong kind before reading
// it, and a token that is no constant at all after reading it: the codes
// land under different lines when the token ends its line.
TEST_F(DeclTest, InitializerErrorsLandUnderTheirLines) {
    struct Case { const char* source; std::vector<std::string> errors; };
    const Case cases[] = {
        {"int v = -\n1;\n", {"2:6", "2:0"}},
        {"int g;\nint v = g\n;\n", {"2:0"}},
        {"int v = nope\n;\n", {"1:4"}},
        {"int a[2] = {1 2,\n3};\n", {"1:6", "2:11"}},
        {"struct { int a; } s = {1, 2\n};\n", {"1:6", "1:6", "2:6"}},
        {"int *p = &\nq;\n", {"2:6", "2:4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        SetUp();
        open_source(c.source);
        parse_translation_unit();
        EXPECT_EQ(errors_by_line(read_back(listing_file)), c.errors);
        TearDown();
    }
}

// Outside objects with storage nothing recovers an initializer, so a name
// after a missing comma is declared too.
TEST_F(DeclTest, MissingCommaBetweenDeclaratorsWithoutStorage) {
    open_source("extern int p q; struct { int a b; } t;");
    parse_declarations(DC_FILE);
    EXPECT_NE(global("p"), nullptr);
    EXPECT_NE(global("q"), nullptr);
    ASSERT_NE(global("t"), nullptr);
    Symbol* b = find_in_list("b", &global("t")->type->members);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->value, 4);
    EXPECT_EQ(global("t")->type->size, 8);
    EXPECT_EQ(listed_errors(), (std::vector<int>{6, 6}));
}

}  // namespace
