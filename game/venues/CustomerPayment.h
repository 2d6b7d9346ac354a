// How a customer pays a venue: as they pass a sale spot (tickets, snacks) or get up from a seat (a
// screening). The ticket office, the snack stands and the cinema rooms pay through here, so every
// customer's payment is placed, prioritised and counted the same way.
#pragma once

namespace game {

class NodeAgent;
class Zone;

struct CustomerPayment {
    CustomerPayment() = delete;

    // `price` (before the income multiplier) through the positioned income: the pop-up 2 units above
    // the customer, the customer's agent level as the priority (a VIP pays double in banknotes).
    // Counted as one payment and one customer of `venue`, with what it credited. Nothing without a
    // currency manager.
    static void Pay(Zone& venue, const NodeAgent& customer, double price);
};

}  // namespace game
