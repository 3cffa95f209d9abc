#pragma once
// How a piece reports to the rest of the battle: cooking amounts and full cooks go
// through Global's events, and a core contact asks whether the foxfire is dashing.
namespace eng {
class Node;
}

namespace ff {

void piece_emit_fight_cook(double num);
void piece_emit_fight_cooked(double cook_p);
// The core body is a child of the foxfire; a dash cooks what it touches.
bool foxfire_dashing(const eng::Node* core);

}  // namespace ff
