#pragma once
// The turn indicator, prompt balloon and hint text.
class clsIndicator {
public:
    void SetPosition(int seat) { m_iPos = seat; }
    int GetPosition() const { return m_iPos; }

private:
    int m_iPos = -2;
};
