#include "lists/catalogue/ListParamDialog.h"

#include "platform/rtl/Exceptions.h"

#include <QHash>
#include <mutex>

namespace qox::lists::catalogue {
namespace {

struct Registry {
    std::mutex mutex;
    QHash<QString, TListDialogMaker> makers;  // by upper-cased class name
};

Registry& Makers() {
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterListDialog(const QString& className, TListDialogMaker maker) {
    Registry& r = Makers();
    std::lock_guard lock(r.mutex);
    if (maker)
        r.makers.insert(className.toUpper(), std::move(maker));
    else
        r.makers.remove(className.toUpper());
}

std::unique_ptr<TListParamDialog> CreateListDialog(const QString& className) {
    TListDialogMaker maker;
    {
        Registry& r = Makers();
        std::lock_guard lock(r.mutex);
        maker = r.makers.value(className.toUpper());
    }
    if (!maker)
        throw Error("Fereastra de parametri " + className +
                    " a listei nu este disponibila in aceasta versiune");
    return maker();
}

}  // namespace qox::lists::catalogue
