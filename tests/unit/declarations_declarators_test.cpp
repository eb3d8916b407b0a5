// Declarators: the shape and sizes of the chains built by stars,
// parentheses, bounds and function parentheses; the limits that keep deep
// input off the host stack.
#include "declarations_fixture.h"

namespace {

struct Shape {
    const char* source;
    const char* name;
    const char* text;   // the listing's type text
    int size;           // size of the declared type
    int base_size;      // size of its base, -1 when it has none
};

TEST_F(DeclTest, DeclaratorShapesAndSizes) {
    const Shape shapes[] = {
        {"int *a[4]", "a", "Array of Pointer to Long", 16, 4},
        {"int (*a)[4]", "a", "Pointer to Array of Long", 4, 16},
        {"int a[2][3]", "a", "Array of Array of Long", 24, 12},
        {"short a[]", "a", "Array of Short", 0, 2},
        {"int (a)[3]", "a", "Array of Long", 12, 4},
        // A group inside a group with nothing outside the inner one still
        // links the outer bound to the innermost node.
        {"int ((*a))[3]", "a", "Pointer to Array of Long", 4, 12},
        {"int ((a[2]))[3]", "a", "Array of Array of Long", 24, 12},
        {"int (*(a[2]))[3]", "a", "Array of Pointer to Array of Long", 8, 4},
        {"char (*(*a)[2])[5]", "a", "Pointer to Array of Pointer to Array of Char", 4, 8},
        {"int (*fp)()", "fp", "Pointer to Function returning Long", 4, 0},
        {"char (*f())[5]", "f", "Function returning Pointer to Array of Char", 0, 4},
        {"int **p", "p", "Pointer to Pointer to Long", 4, 4},
        {"unsigned int u", "u", "unsigned long", 4, -1},
        {"double *(d[2])", "d", "Array of Pointer to Double", 8, 4},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.source);
        Type* type = declarator(shape.source);
        ASSERT_NE(type, nullptr);
        ASSERT_NE(decl_name, nullptr);
        EXPECT_STREQ(decl_name, shape.name);
        EXPECT_EQ(type_text(type), shape.text);
        EXPECT_EQ(type->size, shape.size);
        if (shape.base_size < 0) {
            EXPECT_EQ(type->base, nullptr);
        } else {
            ASSERT_NE(type->base, nullptr);
            EXPECT_EQ(type->base->size, shape.base_size);
        }
        EXPECT_EQ(current_token, TK_EOF);
    }
}

TEST_F(DeclTest, FunctionSuffixKinds) {
    struct Case { const char* source; int kind; int left; };
    const Case cases[] = {
        {"int f();", TY_FUNCTION, TK_SEMICOLON},
        {"int f() {", TY_FUNCTION_DEF, TK_LBRACE},
        {"int f(a, b)", TY_FUNCTION_DEF, TK_IDENTIFIER},   // names left for the definition
        {"int f()[3];", TY_FUNCTION, TK_LBRACKET},         // nothing after a function suffix
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Type* type = declarator(c.source);
        EXPECT_EQ(type->kind, c.kind);
        EXPECT_EQ(type->no_load, 1);
        EXPECT_EQ(current_token, c.left);
    }
}

TEST_F(DeclTest, AbstractDeclaratorHasNoName) {
    Type* type = declarator("char *)");
    EXPECT_EQ(decl_name, nullptr);
    EXPECT_EQ(type_text(type), "Pointer to Char");
    EXPECT_EQ(current_token, TK_RPAREN);
}

std::string repeat(const char* piece, int n) {
    std::string text;
    for (int i = 0; i < n; i++) text += piece;
    return text;
}

// Far deeper than anyone writes: reported once, skipped, and the rest of the
// declaration is read as usual.
TEST_F(DeclTest, DeepDeclaratorsAreCutOffAndReadOn) {
    struct Case { std::string source; bool named; };  // named: the name lies outside what is skipped
    const Case cases[] = {
        {"int " + repeat("(", 3000) + "x" + repeat(")", 3000) + "; int after;", false},
        {"int " + repeat("*", 3000) + "x; int after;", true},
        {"int x" + repeat("[1]", 3000) + "; int after;", true},
        {"int " + repeat("(*", 2000) + "x" + repeat(")", 2000) + "; int after;", false},
        // One budget for stars and bounds together.
        {"int " + repeat("*", 300) + "x" + repeat("[1]", 300) + "; int after;", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.substr(0, 12));
        SetUp();
        open_source(c.source);
        parse_declarations(DC_FILE);
        ASSERT_NE(global("after"), nullptr);
        EXPECT_EQ(global("after")->storage_class, SC_GLOBAL);
        if (c.named) {
            ASSERT_NE(global("x"), nullptr);
            int depth = 0;
            for (Type* t = global("x")->type; t; t = t->base) depth++;
            EXPECT_LE(depth, DECLARATOR_LIMIT + 1);
        } else {
            EXPECT_EQ(global("x"), nullptr);
        }
        EXPECT_EQ(listed_errors(), std::vector<int>{6});
        TearDown();
    }
}

TEST_F(DeclTest, DeepMemberListsAreCutOffAndReadOn) {
    std::string source = repeat("struct { ", 2000) + "int x;" + repeat(" } m;", 2000) + " int after;";
    open_source(source);
    parse_declarations(DC_FILE);
    EXPECT_NE(global("m"), nullptr);
    EXPECT_NE(global("after"), nullptr);
    EXPECT_EQ(listed_errors(), std::vector<int>{6});
}

// Every declaration of a plain type shares one record of that type; the
// pointers, arrays and functions built on it never change it.
TEST_F(DeclTest, PlainBaseTypesAreSharedAndStayUnchanged) {
    open_source("char c, *p, a[3], f(); char (*g)(), d; short s, *q; unsigned u, v[2]; x;");
    parse_declarations(DC_FILE);
    const char* plain[] = {"c", "d", "s", "u", "x"};
    for (const char* name : plain) {
        SCOPED_TRACE(name);
        ASSERT_NE(global(name), nullptr);
        Type* t = global(name)->type;
        EXPECT_EQ(t->base, nullptr);
        EXPECT_EQ(t->no_load, 0);
        EXPECT_EQ(t->members.head(), nullptr);
    }
    EXPECT_EQ(global("c")->type, global("d")->type);
    EXPECT_EQ(global("p")->type->base, global("c")->type);
    EXPECT_EQ(global("a")->type->base, global("c")->type);
    EXPECT_EQ(global("f")->type->base, global("c")->type);
    EXPECT_EQ(global("q")->type->base, global("s")->type);
    EXPECT_EQ(global("c")->type->kind, TY_CHAR);
    EXPECT_EQ(global("c")->type->size, 1);
    EXPECT_EQ(global("s")->type->kind, TY_SHORT);
    EXPECT_EQ(global("s")->type->size, 2);
    EXPECT_EQ(global("u")->type->kind, TY_UNSIGNED);
    EXPECT_EQ(global("x")->type->kind, TY_LONG);
    EXPECT_EQ(global("x")->type->size, 4);
    EXPECT_EQ(global("a")->type->size, 3);
    EXPECT_EQ(global("v")->type->size, 8);
    EXPECT_EQ(listed_errors(), std::vector<int>{});
}

}  // namespace
