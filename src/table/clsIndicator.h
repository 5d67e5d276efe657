#pragma once
// The turn indicator, prompt balloon and hint text.
class clsIndicator {
public:
    void SetPosition(int seat) { m_iPos = seat; }
    int GetPosition() const { return m_iPos; }
    // The prompt balloon is shown.
    bool m_flgView = false;

private:
    int m_iPos = -2;
};
