// A value stored and read straight back:
//     move.s dX,(aP); move.s (aP)+,dX   ->  move.s dX,(aP)+
//     move.s dX,M;    move.s M,dX       ->  move.s dX,M
// The load gives dX what it held (the same size) and sets the flags as
// the store had. M is memory that does not name dX and is not stepped.
#include "optimize/flow.h"
#include "optimize/rules.h"

void rule_store_then_reload() {
    for (Instruction* store = instruction_list.head; store; store = store->next) {
        Instruction* load = store->next;
        if (store->opcode != OP_MOVE || !load || load->opcode != OP_MOVE || load->size != store->size ||
            !store->src || store->src->kind != AM_DREG || !store->dst || !load->src || !load->dst ||
            load->dst->kind != AM_DREG || load->dst->reg != store->src->reg)
            continue;
        if (store->dst->kind == AM_IND && store->dst->reg != 7 && load->src->kind == AM_POSTINC &&
            load->src->reg == store->dst->reg) {
            store->dst = load->src;
            unlink_instruction(load);
        } else if (is_plain_memory(store->dst) && operands_equal(store->dst, load->src) &&
                   !(value_regs(store->dst) & dreg_bit(store->src->reg))) {
            unlink_instruction(load);
        }
    }
}
