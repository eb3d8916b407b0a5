// Expression trees written as text, for the tests of the folder and the
// parser. A tree reads and prints as nested calls:
//   add(4,shl(x,2))    operators by a short name, operands in order
//   7  -3              EX_CONSTANT
//   x y z              variables: EX_REGISTER 3, 4, 5 (plain leaves)
//   frame(-8) label(3) name(f)   the address leaves
//   postinc(t,4)       the step of a post-increment is a plain number
//   nil                an empty slot
#pragma once

#include <cctype>
#include <cstdlib>
#include <string>

#include "expressions/expr_tree.h"

namespace expr_text {

// Converts between expression trees and a short text notation, so a test can give both its input
// and its expected result as strings. Reader parses the text by recursive descent and builds nodes
// with the compiler's own constructors; print walks a tree back into text. Both directions share
// one table of operator names, while leaves, nil and step counts are handled outside it. An
// unknown operator or missing punctuation in the text aborts the process.
struct KindName {
    int kind;
    const char* name;
};

// Names here may use only letters and underscores, as identifier stops at anything else, and must
// differ from x, y, z, nil, frame, label and name, which tree tests first. The two post-step kinds
// must stay listed, because print uses their names without a null check.
inline const KindName kind_names[] = {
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

inline const char* name_of(int kind) {
    for (const KindName& k : kind_names)
        if (k.kind == kind) return k.name;
    return nullptr;
}

inline int kind_of(const std::string& name) {
    for (const KindName& k : kind_names)
        if (name == k.name) return k.kind;
    return -1;
}

// An empty right slot is left out but an empty left one prints as nil, so call(name(f),nil) comes
// back as call(name(f)).
inline std::string print(const ExprNode* n) {
    if (!n) return "nil";
    switch (n->kind) {
    case EX_CONSTANT: return std::to_string(node_value(n));
    case EX_REGISTER: return std::string(1, static_cast<char>('x' + node_value(n) - 3));
    case EX_FRAME_ADDRESS: return "frame(" + std::to_string(node_value(n)) + ")";
    case EX_LABEL_ADDRESS: return "label(" + std::to_string(node_value(n)) + ")";
    case EX_NAME_ADDRESS: return std::string("name(") + n->name + ")";
    // These kinds carry a step count in place of a right operand, so they must return before the
    // general code looks at the right slot.
    case EX_POSTINC:
    case EX_POSTDEC:
        return std::string(name_of(n->kind)) + "(" + print(n->left) + "," + std::to_string(n->step) + ")";
    default: break;
    }
    const char* name = name_of(n->kind);
    // An operator missing from the table still prints, as its number, so a failed comparison stays
    // readable.
    std::string text = name ? name : "kind" + std::to_string(n->kind);
    text += "(" + print(n->left);
    if (n->right) text += "," + print(n->right);
    return text + ")";
}

// Reads the notation above; names of functions in name(...) live in a
// static store so the nodes may point at them.
class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    // Reads one tree from the current position and stops just after it, which lets the recursive
    // calls take the operands one after another.
    ExprNode* tree() {
        std::string word = identifier();
        // No letters at this point means a digit or a minus sign, so it must be a constant.
        if (word.empty()) return new_value_node(EX_CONSTANT, number());
        if (word == "nil") return nullptr;
        if (word.size() == 1 && word[0] >= 'x' && word[0] <= 'z')
            return new_value_node(EX_REGISTER, word[0] - 'x' + 3);
        expect('(');
        ExprNode* node;
        if (word == "frame" || word == "label") {
            node = new_value_node(word == "frame" ? EX_FRAME_ADDRESS : EX_LABEL_ADDRESS, number());
        } else if (word == "name") {
            node = new_name_node(keep(identifier()));
        } else {
            int kind = kind_of(word);
            if (kind < 0) std::abort();
            // The first operand is read before the node is made. Without a comma after it the
            // right slot stays null, as for neg(x).
            node = new_expr_node(kind, tree(), nullptr);
            if (peek() == ',') {
                expect(',');
                if (kind == EX_POSTINC || kind == EX_POSTDEC)
                    node->step = number();
                else
                    node->right = tree();
            }
        }
        expect(')');
        return node;
    }

private:
    // Hands out 64 slots in rotation, shared by all readers. A returned pointer keeps its text
    // only until 64 more names have been read.
    static const char* keep(const std::string& name) {
        static std::string store[64];
        static int used = 0;
        store[used % 64] = name;
        return store[used++ % 64].c_str();
    }
    char peek() {
        while (pos_ < text_.size() && text_[pos_] == ' ') pos_++;
        // The end of the text reads as a null character, so a missing parenthesis fails in expect
        // instead of running past the end.
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    void expect(char c) {
        if (peek() != c) std::abort();
        pos_++;
    }
    std::string identifier() {
        // Called only to skip spaces, so that the word starts at its first letter.
        peek();
        size_t start = pos_;
        while (pos_ < text_.size() && (std::isalpha(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            pos_++;
        return text_.substr(start, pos_ - start);
    }
    int32_t number() {
        peek();
        size_t used = 0;
        // Base 0 accepts hexadecimal and octal as well: 0x10 is 16 and 010 is 8. The value is
        // parsed wide and then narrowed to 32 bits, and text that is no number throws.
        long long v = std::stoll(text_.substr(pos_), &used, 0);
        pos_ += used;
        return static_cast<int32_t>(v);
    }
    std::string text_;
    size_t pos_ = 0;
};

inline ExprNode* read(const std::string& text) {
    return Reader(text).tree();
}

}  // namespace expr_text
