#pragma once
// The CashGuard cash machine's control, behind our own interface: the calls
// the program makes (start, cashier log-in, amount due, log-out, reset) and
// the two events the machine raises (an amount, an error).
//
// The vendor's control exists only for Windows; on this platform the driver
// reports the machine as absent (every call raises ErrorCashGuard with a
// clear message). Tests drive the program with a simulator of their own.

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace brv {

class ErrorCashGuard : public std::runtime_error {
public:
    ErrorCashGuard(int numero, const QString& descripcion, const QString& origen)
        : std::runtime_error(descripcion.toStdString()), numero_(numero), origen_(origen)
    {
    }
    int numero() const { return numero_; }
    QString descripcion() const { return QString::fromStdString(what()); }
    QString origen() const { return origen_; }

private:
    int numero_;
    QString origen_;
};

class ControlCashGuard {
public:
    virtual ~ControlCashGuard() = default;
    // Each call may fill the result text; 0 is success where a number comes back.
    virtual int initCG(const QString& conexion, const QString& extra, QString& resultado) = 0;
    virtual int loginCG(const QString& caja, const QString& cajero, QString& resultado) = 0;
    virtual void amountDueCG(qint32 centimos, const QString& numero, qint32 valor, const QString& mensaje) = 0;
    virtual void logoutCG(QString& resultado) = 0;
    virtual void resetCG(QString& resultado) = 0;

    // The machine's events, delivered through the event loop.
    std::function<void(qint32 centimos)> alImporte;
    std::function<void(qint32 codigo, const QString& texto)> alError;
};

// The control of this platform.
std::unique_ptr<ControlCashGuard> CrearControlCashGuard();

// The text of an absent machine.
inline const QString TextoCashGuardAusente = QStringLiteral(
    "La máquina CashGuard no está disponible en este equipo: su control solo existe para Windows. "
    "Desactive la opción de CashGuard en las opciones generales.");

} // namespace brv
