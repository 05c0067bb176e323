#include "framework/db/QormDBDataModule.h"

#include "framework/db/QormDBDetailTable.h"
#include "framework/db/QormSQLConnection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

#include <algorithm>
#include <mutex>

namespace qox::db {
namespace {

// The application object's part: it owns every module until it is released.
struct ModuleRegistry {
    std::mutex guard;
    std::vector<std::unique_ptr<TQormDBModule>> modules;

    TQormDBModule* Keep(std::unique_ptr<TQormDBModule> module) {
        std::lock_guard lock(guard);
        modules.push_back(std::move(module));
        return modules.back().get();
    }
    std::unique_ptr<TQormDBModule> Take(TQormDBModule* module) {
        std::lock_guard lock(guard);
        auto it = std::find_if(modules.begin(), modules.end(),
                               [&](const auto& m) { return m.get() == module; });
        if (it == modules.end()) return {};
        auto owned = std::move(*it);
        modules.erase(it);
        return owned;
    }
    int Count() {
        std::lock_guard lock(guard);
        return int(modules.size());
    }
    // At the end of the process the modules never released are left to the system: their
    // connections and holder variables may be gone already.
    ~ModuleRegistry() {
        for (auto& m : modules) m.release();
    }
};

ModuleRegistry& Registry() {
    static ModuleRegistry registry;
    return registry;
}

}  // namespace

TQormDBModule::TQormDBModule() = default;

TQormDBModule::~TQormDBModule() {
    ui::TraceMsg("Destroy ." + Name);
    try {
        ActivateTables(false);
    } catch (...) {
    }
    if (holder_.get && holder_.get() == this) holder_.set(nullptr);
    while (!components_.empty()) {
        Component last = std::move(components_.back());
        components_.pop_back();
        last.object.reset();
    }
}

int TQormDBModule::LiveModules() {
    return Registry().Count();
}

TQormDBModule* TQormDBModule::Create(const Holder& holder, const TQormDBModuleClass& moduleClass,
                                     TQormSQLConnection* connection) {
    std::unique_ptr<TQormDBModule> made = moduleClass();
    TQormDBModule* module = Registry().Keep(std::move(made));
    module->connection_ = connection;
    module->LastAdmin = connection ? connection->Admin() : QString();
    module->useCount_ = 1;
    module->holder_ = holder;
    holder.set(module);
    try {
        for (Component& c : module->components_)
            if (c.viewInfo) c.viewInfo->Loaded();
        module->ActivateTables(true);
    } catch (...) {
        Destroy(module);
        throw;
    }
    return module;
}

void TQormDBModule::Destroy(TQormDBModule* module) {
    std::unique_ptr<TQormDBModule> owned = Registry().Take(module);
    owned.reset();
}

TQormDBModule* TQormDBModule::AllocModule(Holder holder, const TQormDBModuleClass& moduleClass,
                                          TQormSQLConnection* connection) {
    TQormDBModule* module = holder.get();
    if (!module) return Create(holder, moduleClass, connection);
    module->connection_ = connection;
    const QString admin = connection ? connection->Admin() : QString();
    if (module->LastAdmin != admin) {
        // Another company: a new module for this holder. The old one is not freed while
        // others still use it; it forgets this holder and goes when its last use is released.
        const QString name = module->Name;
        holder.set(nullptr);
        if (module->holder_.address == holder.address) module->holder_ = Holder{};
        try {
            return Create(holder, moduleClass, connection);
        } catch (...) {
            ui::MultiLangMsgDlg(
                QStringLiteral("Neconcordanta intre firma de lucru si Admin-ul conexiunii.##"
                               "Optiune blocata automat din motive de securitate.## Va rugam sa "
                               "informati producatorul despre acest incident."),
                name, ui::DialogKind::Error, ui::TextAlignment::Center, ui::DialogButton::Ok,
                ui::DialogButton::Ok);
            throw Abort();
        }
    }
    ++module->useCount_;
    if (module->OnAlloc) module->OnAlloc(*module);
    return module;
}

void TQormDBModule::ReleaseModule(Holder holder) {
    TQormDBModule* module = holder.get();
    if (!module) return;
    if (module->useCount_ > 0) --module->useCount_;
    if (module->useCount_ != 0) return;
    holder.set(nullptr);
    Destroy(module);
}

void TQormDBModule::ReleaseInstance(TQormDBModule* module) {
    TQormDBModule* variable = module;
    ReleaseModule(Holder::Of(variable));
}

void TQormDBModule::SetSQLConnection(TQormSQLConnection* connection) {
    connection_ = connection;
    for (Component& c : components_) {
        if (c.sqlTable)
            c.sqlTable->SetSQLConnection(connection);
        else if (c.storedProc)
            c.storedProc->SetSqlConnection(connection);
    }
}

void TQormDBModule::FreeComponent(const void* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const Component& c) { return c.object.get() == component; });
    if (it == components_.end()) return;
    Component c = std::move(*it);
    components_.erase(it);
    c.object.reset();
}

void TQormDBModule::ActivateTables(bool value) {
    for (Component& c : components_)
        if (c.table && c.table->ModuleOpen) c.table->SetActive(value);
}

TQormDBMasterTable* TQormDBModule::MasterTable() const {
    for (const Component& c : components_)
        if (auto* master = dynamic_cast<TQormDBMasterTable*>(c.table)) return master;
    return nullptr;
}

void TQormDBModule::Reset_TblExtensions() {
    TQormDBMasterTable* master = MasterTable();
    if (!master) return;
    master->SetTblExtensie(nullptr);
    master->SetTblExtensieSec(nullptr);
    for (int i = 0; i < master->DetailCount(); ++i) {
        if (TQormDBDetailTable* d = master->GetDetail(i)) {
            d->SetTblExtensie(nullptr);
            d->SetTblExtensieSec(nullptr);
        }
    }
}

void TQormDBModule::SetCurrentModuleVar(TQormDBModule*) {
    ui::MultiLangMsgDlg(QStringLiteral("SetCurrentModuleVar: not overrided!"), QString(),
                        ui::DialogKind::Information, ui::TextAlignment::Left, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
}

QString TQormDBModule::GetPropNameByIndex(int index) const {
    for (const auto& [i, name] : ModuleVariables())
        if (i == index) return name;
    return {};
}

QString TQormDBModule::VarKey(int index) const {
    return GetPropNameByIndex(index) + "|" + (connection_ ? connection_->Name : QString());
}

qint64 TQormDBModule::GetIntVar(int index) const {
    return intVars_.value(VarKey(index), 0);
}

void TQormDBModule::SetIntVar(int index, qint64 value) {
    intVars_.insert(VarKey(index), value);
}

QString TQormDBModule::GetStrVar(int index) const {
    return strVars_.value(VarKey(index));
}

void TQormDBModule::SetStrVar(int index, const QString& value) {
    strVars_.insert(VarKey(index), value);
}

bool TQormDBModule::GetBoolVar(int index) const {
    return boolVars_.value(VarKey(index), false);
}

void TQormDBModule::SetBoolVar(int index, bool value) {
    boolVars_.insert(VarKey(index), value);
}

double TQormDBModule::GetDateVar(int index) const {
    return dateVars_.value(VarKey(index), 0);
}

void TQormDBModule::SetDateVar(int index, double value) {
    dateVars_.insert(VarKey(index), value);
}

}  // namespace qox::db
