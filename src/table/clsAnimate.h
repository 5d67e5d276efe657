#pragma once
// Card and pie animations.
class clsAnimate {
public:
    void RemoveAll() {}
};
