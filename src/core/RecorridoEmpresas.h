#pragma once
// The company files a history figure reads, and the walk over them. With
// other companies included, every company file of the data folder is read
// in the order SiguienteBaseEmpresa gives (the open company's own file among
// them, once); otherwise the open company alone. Each file is read on a
// connection of its own, one at a time, so the documents of another company
// are totalled inside their own file. A file that cannot be read stops the
// walk with an error that names it: no figure ever passes with a company
// missing.
//
// Also the month rows of the monthly accumulations: every month from the
// first to the current one, named as the system names them.

#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace brv {

// A company file of a walk.
struct EmpresaRecorrida {
    QString fichero;     // as the data folder lists it ("" for the open company alone)
    QString descripcion; // "code - name (file)" once its pass has begun
    bool abierta = false; // the open company's own file
};

// The open company alone, or every company file of the data folder.
std::vector<EmpresaRecorrida> EmpresasARecorrer(bool incluirOtras);

// Runs `pasada` on each company in turn: the open one on the shared
// connection, any other on a read-only connection that is closed after its
// pass. Another company that keeps a password is read only once the user
// gave it (asked as opening that company asks, once in the session); a
// password refused or not given stops the walk like a file that cannot be
// read. A failure is thrown with the company file named.
void RecorrerEmpresasHistorial(const std::vector<EmpresaRecorrida>& empresas,
                               const std::function<void(dao::Database&, const EmpresaRecorrida&)>& pasada);

// Told as each company's pass of a walk begins: its place in the walk (from
// 0), how many companies the walk reads, and the company's file ("" for the
// open company alone). A window shows it as the progress of a long run.
using AvisoPasadaEmpresa = std::function<void(size_t pasada, size_t pasadas, const QString& fichero)>;
// While one lives, every walk tells it of its passes (the one made last, of
// those alive).
class SeguimientoRecorrido {
public:
    explicit SeguimientoRecorrido(AvisoPasadaEmpresa aviso);
    ~SeguimientoRecorrido();
    SeguimientoRecorrido(const SeguimientoRecorrido&) = delete;
    SeguimientoRecorrido& operator=(const SeguimientoRecorrido&) = delete;
    // The follower alive that a walk tells (nullptr when none).
    static const SeguimientoRecorrido* actual();
    void avisar(size_t pasada, size_t pasadas, const QString& fichero) const;

private:
    AvisoPasadaEmpresa aviso_;
    SeguimientoRecorrido* anterior_;
};
// The descriptions ("code - name (file)") of the companies of a walk, in
// its order, each read as the walk reads it; the open company alone gives
// none. A file that cannot be read is thrown, named, as the walk throws it.
QStringList DescripcionesEmpresas(const std::vector<EmpresaRecorrida>& empresas);

// A month of the accumulations.
struct MesHistorial {
    int anio = 0;
    int mes = 0; // 1 to 12
    bool operator==(const MesHistorial&) const = default;
};
// Every month from the month of `desde` to that of `hasta`, both included
// (December followed by January); the month of `hasta` alone when `desde`
// is later.
std::vector<MesHistorial> MesesHistorial(const QDate& desde, const QDate& hasta);
// "marzo 2024": the month's full name in the system's language and the year.
QString TextoMesHistorial(const MesHistorial& m);

} // namespace brv
