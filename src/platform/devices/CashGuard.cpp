/*
 * Makes this platform's control object. Creating it succeeds, and the failure reaches the program
 * only as the exception thrown by the first call it makes.
 */
#include "platform/devices/CashGuard.h"

namespace brv {

namespace {

// The machine's control does not exist here: every call says so.
class CashGuardAusente : public ControlCashGuard {
public:
    int initCG(const QString&, const QString&, QString&) override { ausente(); }
    int loginCG(const QString&, const QString&, QString&) override { ausente(); }
    void amountDueCG(qint32, const QString&, qint32, const QString&) override { ausente(); }
    void logoutCG(QString&) override { ausente(); }
    void resetCG(QString&) override { ausente(); }

private:
    // Marked noreturn so that initCG and loginCG need no return value after calling it.
    [[noreturn]] static void ausente() { throw ErrorCashGuard(429, TextoCashGuardAusente, QStringLiteral("CashGuard")); }
};

} // namespace

std::unique_ptr<ControlCashGuard> CrearControlCashGuard()
{
    return std::make_unique<CashGuardAusente>();
}

} // namespace brv
