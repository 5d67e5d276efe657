#pragma once
// The person's answer to the engine's wait, in one record. The engine owns it and
// reads it when the wait ends; the table writes it as clicks, keys and drags come
// in; the hand store's keys, the coach's hint and a loaded game write it as the
// person would.

struct PersonInput {
    // No click has answered the engine's wait yet.
    bool m_flgNotSelected = true;
    // What was chosen: a slot of South's hand (0..16) while discarding, the stock
    // (-4) or the discard pile's top position while drawing, -1 "nothing, look
    // again at the raised card", -2 nothing.
    int m_iSelected = -2;
    // Throw the selected card now (double click, drag to the pile, Enter, the hand's menu).
    bool m_flgDiscardImmediately = false;
};
