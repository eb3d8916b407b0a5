// Debugging dumps: tree text, the trees of a function's statements, the
// instruction list through the assembly writer.
#include "codegen/dump.h"

#include <cstdlib>
#include <cstring>

#include "driver/driver.h"
#include "output/asm_writer.h"
#include "output/text_out.h"

namespace {

// Turns expression trees into prefix text such as add(3,d0), prints statement lists indented by
// nesting depth, and sends instruction lists to a chosen stream through the assembly writer. One
// table of kind names serves both directions, from kind to text and back. What to dump comes from
// the environment variable PASS68_DUMP, read once per run. The tree and statement walkers only
// read what they print.
struct KindName {
    int kind;
    const char* name;
};

// Leaves such as constants, registers and addresses have no entry, because append_tree writes them
// before it looks up a name. Both lookups scan the whole table, so the order of entries is free.
constexpr KindName EXPR_KIND_NAMES[] = {
    {EX_SEQUENCE, "seq"},     {EX_LOAD_BYTE, "byte"},   {EX_LOAD_WORD, "word"},
    {EX_LOAD_LONG, "long"},   {EX_CALL, "call"},        {EX_ADD, "add"},
    {EX_SUB, "sub"},          {EX_MUL, "mul"},          {EX_MOD, "mod"},
    {EX_DIV, "div"},          {EX_SHL, "shl"},          {EX_SHR, "shr"},
    {EX_CONDITIONAL, "cond"}, {EX_ASSIGN, "assign"},    {EX_EQ, "eq"},
    {EX_NE, "ne"},            {EX_ADD_ASSIGN, "addto"}, {EX_SUB_ASSIGN, "subfrom"},
    {EX_MUL_ASSIGN, "multo"}, {EX_DIV_ASSIGN, "divto"}, {EX_MOD_ASSIGN, "modto"},
    {EX_SHR_ASSIGN, "shrto"}, {EX_SHL_ASSIGN, "shlto"}, {EX_AND_ASSIGN, "andto"},
    {EX_OR_ASSIGN, "orto"},   {EX_NEG, "neg"},          {EX_NOT, "not"},
    {EX_COMPL, "compl"},      {EX_LT, "lt"},            {EX_LE, "le"},
    {EX_GT, "gt"},            {EX_GE, "ge"},            {EX_AND, "and"},
    {EX_OR, "or"},            {EX_LOGAND, "logand"},    {EX_LOGOR, "logor"},
    {EX_XOR, "xor"},          {EX_POSTINC, "postinc"},  {EX_POSTDEC, "postdec"},
    {EX_UMUL, "umul"},        {EX_UDIV, "udiv"},        {EX_UMOD, "umod"},
    {EX_UGT, "ugt"},          {EX_UGE, "uge"},          {EX_ULE, "ule"},
    {EX_ULT, "ult"},
};

// Indexed by the statement kind itself, so the entries must keep the order of the ST_ values; a
// new kind needs its name at the same position.
constexpr const char* STATEMENT_NAMES[] = {
    "expression", "while", "for", "do", "if", "switch",
    "case", "goto", "break", "continue", "label", "return",
};

std::string register_text(int32_t number) {
    if (number < 0 || number > 15) return "reg(" + std::to_string(number) + ")";
    // Numbers 0 to 7 are data registers and 8 to 15 address registers; the low three bits give the
    // digit, so 10 prints as a2.
    return std::string(1, number < 8 ? 'd' : 'a') + std::to_string(number & 7);
}

void append_tree(std::string& text, const ExprNode* node) {
    if (!node) {
        text += "nil";
        return;
    }
    switch (node->kind) {
    case EX_CONSTANT: text += std::to_string(node_value(node)); return;
    case EX_REGISTER: text += register_text(node_value(node)); return;
    case EX_FRAME_ADDRESS: text += "frame(" + std::to_string(node_value(node)) + ")"; return;
    case EX_LABEL_ADDRESS: text += "label(" + std::to_string(node_value(node)) + ")"; return;
    case EX_NAME_ADDRESS:
        text += "name(";
        text += node->name ? node->name : "";
        text += ")";
        return;
    default: break;
    }
    const char* name = expr_kind_name(node->kind);
    // A kind without a name still prints, as its number, so an unexpected tree stays readable.
    text += name ? std::string(name) : "kind" + std::to_string(node->kind);
    text += '(';
    append_tree(text, node->left);
    // These kinds show their step in place of a right operand, as in postinc(frame(-4),2). For
    // other kinds a null right child is left out, while a null left child prints as nil.
    if (node->kind == EX_POSTINC || node->kind == EX_POSTDEC) {
        text += "," + std::to_string(node->step);
    } else if (node->right) {
        text += ',';
        append_tree(text, node->right);
    }
    text += ')';
}

void dump_expression(FILE* out, int depth, const char* what, const ExprNode* node) {
    fprintf(out, "%*s%s %s\n", 2 * depth, "", what, tree_text(node).c_str());
}

void dump_list(FILE* out, const Statement* list, int depth) {
    for (const Statement* s = list; s; s = s->next) {
        // Checked before the table is indexed; a kind outside the range prints as "statement".
        bool known = s->kind >= ST_EXPRESSION && s->kind <= ST_RETURN;
        const char* name = known ? STATEMENT_NAMES[s->kind] : "statement";
        switch (s->kind) {
        case ST_FOR:
            // The heading line carries the initial expression; test and step follow one level
            // deeper, and an absent one prints as nil.
            dump_expression(out, depth, "for", s->aux_expr);
            dump_expression(out, depth + 1, "test", s->expr);
            dump_expression(out, depth + 1, "step", s->alt_expr);
            dump_list(out, s->body, depth + 1);
            break;
        case ST_IF:
            dump_expression(out, depth, name, s->expr);
            dump_list(out, s->body, depth + 1);
            if (s->alt) {
                fprintf(out, "%*selse\n", 2 * depth, "");
                dump_list(out, s->alt, depth + 1);
            }
            break;
        case ST_CASE:
            if (s->alt_flag) fprintf(out, "%*sdefault\n", 2 * depth, "");
            else fprintf(out, "%*scase %ld\n", 2 * depth, "", static_cast<long>(s->aux));
            dump_list(out, s->body, depth + 1);
            break;
        case ST_GOTO:
        case ST_LABEL:
            fprintf(out, "%*s%s %ld\n", 2 * depth, "", name, static_cast<long>(s->aux));
            break;
        case ST_BREAK:
        case ST_CONTINUE: fprintf(out, "%*s%s\n", 2 * depth, "", name); break;
        default:
            dump_expression(out, depth, name, s->expr);
            dump_list(out, s->body, depth + 1);
            break;
        }
    }
}

}  // namespace

int parse_dump_flags(const char* text) {
    int flags = 0;
    for (const char* at = text ? text : ""; *at;) {
        // Words must match in full length: "trees,code" sets both flags, while "tree" or " code"
        // with a leading space sets none. Unknown words are skipped.
        size_t length = strcspn(at, ",");
        if (length == 5 && strncmp(at, "trees", 5) == 0) flags |= DUMP_TREES;
        if (length == 4 && strncmp(at, "code", 4) == 0) flags |= DUMP_CODE;
        at += length;
        if (*at == ',') at++;
    }
    return flags;
}

int dump_flags() {
    // Evaluated on the first call only, so later changes to the environment have no effect.
    static const int flags = parse_dump_flags(getenv("PASS68_DUMP"));
    return flags;
}

const char* expr_kind_name(int kind) {
    for (const KindName& k : EXPR_KIND_NAMES)
        if (k.kind == kind) return k.name;
    // Null tells the caller to supply its own text, as append_tree does.
    return nullptr;
}

int expr_kind_named(const std::string& name) {
    for (const KindName& k : EXPR_KIND_NAMES)
        if (name == k.name) return k.kind;
    return -1;
}

std::string tree_text(const ExprNode* node) {
    std::string text;
    append_tree(text, node);
    return text;
}

// Starts at depth 1, which sets the statements two columns in from a heading.
void dump_statements(FILE* out, const Statement* list) { dump_list(out, list, 1); }

// The writer writes to assembly_file; for the dump that is `out`, and what
// is staged for it goes out at once, so the outputs' own text keeps its
// order whether text is held back or not.
void dump_instructions(FILE* out, const Instruction* first) {
    // Kept so that the redirection ends with this call; it is put back only after the staged text
    // has been flushed to the dump stream.
    FILE* saved = assembly_file;
    assembly_file = out;
    write_instructions(first);
    text_begin(out);
    text_flush();
    assembly_file = saved;
    fflush(out);
}

void dump_heading(FILE* out, const char* what, const char* name) {
    if (name) fprintf(out, "-- %s %s\n", what, name);
    else fprintf(out, "-- %s\n", what);
}
