// The progress window of long operations as the tools open it: only when none is open
// already (an operation called from inside another one steps the window of the outer one),
// closed again by the scope that opened it, also on failure.
#pragma once

#include <QString>

namespace qox::tools {

// Whether the tools' progress window is open.
bool ProgresActiv();

class ProgresScop {
public:
    ProgresScop(const QString& title, const QString& message, int minimum, int maximum);
    ~ProgresScop();
    ProgresScop(const ProgresScop&) = delete;
    ProgresScop& operator=(const ProgresScop&) = delete;
    bool Deschis() const { return deschis_; }
    void Pas(const QString& text = {});

private:
    bool deschis_ = false;
};

}  // namespace qox::tools
