// A value stored through a pointer and read straight back as the pointer
// steps on:
//     move.s dX,(aP); move.s (aP)+,dX   ->  move.s dX,(aP)+
// The load gives dX what it held (the same size) and sets the flags as
// the store had.
#include "optimize/flow.h"
#include "optimize/rules.h"

void rule_store_then_reload() {
    for (Instruction* store = instruction_list.head; store; store = store->next) {
        Instruction* load = store->next;
        if (store->opcode != OP_MOVE || !load || load->opcode != OP_MOVE || load->size != store->size ||
            !store->src || store->src->kind != AM_DREG || !store->dst || store->dst->kind != AM_IND ||
            store->dst->reg == 7 || !load->src || load->src->kind != AM_POSTINC ||
            load->src->reg != store->dst->reg || !load->dst || load->dst->kind != AM_DREG ||
            load->dst->reg != store->src->reg)
            continue;
        store->dst = load->src;
        unlink_instruction(load);
    }
}
