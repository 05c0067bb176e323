// What a button needs of the form it lies on: the form's modal result. A form shown modally
// closes when its modal result becomes other than 0 and answers it to the caller.
#pragma once

namespace qox::gui {

class TModalForm {
public:
    virtual ~TModalForm() = default;
    virtual int ModalResult() const = 0;
    virtual void SetModalResult(int value) = 0;
};

}  // namespace qox::gui
