#pragma once
// The stock and the discard pile.
#include <vector>

class clsStock {
public:
    void Clear() { m_stock.clear(); m_pile.clear(); }
    bool IsStockRanOut() const { return m_flgStockRanOut; }
    void SetStockRanOut(bool flag) { m_flgStockRanOut = flag; }
    int StockCount() const { return static_cast<int>(m_stock.size()); }
    int PileCount() const { return static_cast<int>(m_pile.size()); }

private:
    std::vector<int> m_stock;
    std::vector<int> m_pile;
    bool m_flgStockRanOut = false;
};
