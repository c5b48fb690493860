/*
 * Walks the company databases that a history figure reads, passing each open connection to a
 * callback, and builds the month rows of such figures. EmpresasARecorrer makes the list,
 * RecorrerEmpresasHistorial opens and describes each entry in turn, and DescripcionesEmpresas is
 * the same walk with a callback that only collects names. Two things outlive a call: the chain of
 * followers told of each pass, and the set of files whose password was already given.
 */
#include "core/RecorridoEmpresas.h"

#include "core/BasesEmpresa.h"
#include "core/Contrasenas.h"
#include "core/Dialogos.h"
#include "core/Rutas.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "platform/Errores.h"
#include "core/modFormatos.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>

namespace brv {

namespace {

// The walks' follower alive, the one made last.
SeguimientoRecorrido* seguimientoActual = nullptr;

// Drops the folder and the case, so "datos/emp1.mdb" and "EMP1.MDB" count as the same company
// file.
QString NombreFicheroEmpresa(const QString& f)
{
    return QFileInfo(f).fileName().toUpper();
}

// The company files (by their full path, with the user who typed it) whose
// password was typed during this session: their figures are read among the
// other companies' without asking again. Only the names are kept, never
// what was typed.
QSet<QString>& EmpresasConClaveDada()
{
    static QSet<QString> ficheros;
    return ficheros;
}

// "code - name (file)" from the company's own record, on its connection.
// Another company that keeps a password is read only when the user gives
// it (once in the session), as opening that company would ask; otherwise
// the walk stops, the company named.
QString DescripcionEmpresaRecorrida(dao::Database& bd, const QString& fichero, bool abierta)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Datos Empresa]"), dao::dbOpenSnapshot);
    const QString archivo = QStringLiteral("(%1)").arg(fichero);
    // Without a company record there is no code, name or password to read, so the file name alone
    // describes it.
    if (rs.Eof())
        return archivo;
    const QString descripcion = FormatearValor(rs(QStringLiteral("Codigo"))) + QStringLiteral(" - ") +
                                FormatearValor(rs(QStringLiteral("Nombre")));
    // A file without the password column counts as a company without a password.
    const QString clave = rs.hasField(QStringLiteral("Contraseña")) ? rs.texto(QStringLiteral("Contraseña")) : QString();
    // The key joins user and absolute path: another user of the same session is asked again, and
    // so is a file of the same name in another folder.
    const QString nombre = UsuarioActual + QLatin1Char('|') + QFileInfo(RutaEnDatos(fichero)).absoluteFilePath();
    if (!abierta && !clave.isEmpty() && !EmpresasConClaveDada().contains(nombre)) {
        const std::optional<QString> tecleada =
            PedirTextoDialogo(QStringLiteral("Introduzca la contraseña para la empresa ") + QLatin1Char('\n') + descripcion,
                              TituloAplicacion(), QString(), true);
        // Cancelling, an empty answer and a wrong one all end here after a single question; only a
        // right answer reaches the insert below.
        if (!tecleada || tecleada->isEmpty() || !ContrasenaCorrecta(clave, *tecleada))
            throw dao::ErrorDao(dao::errGeneral,
                                QStringLiteral("la empresa %1 tiene contraseña y no se ha dado la correcta").arg(descripcion));
        EmpresasConClaveDada().insert(nombre);
    }
    return descripcion + QLatin1Char(' ') + archivo;
}

} // namespace

std::vector<EmpresaRecorrida> EmpresasARecorrer(bool incluirOtras)
{
    // The empty file name marks the open company alone: the walk then reads no description and
    // lets errors through unchanged.
    if (!incluirOtras)
        return {EmpresaRecorrida{QString(), QString(), true}};
    std::vector<EmpresaRecorrida> r;
    const QString abierta = NombreFicheroEmpresa(FicheroEmpresa);
    // The listing keeps its place in this shared index, so it goes back to 0 for the list to begin
    // at the first file.
    IndiceBasesEmpresa = 0;
    for (QString f = SiguienteBaseEmpresa(); !f.isEmpty(); f = SiguienteBaseEmpresa())
        r.push_back({f, QStringLiteral("(%1)").arg(f), NombreFicheroEmpresa(f) == abierta});
    return r;
}

// Followers nest through anterior_, so they must be destroyed in the reverse order of their
// making, as local variables are.
SeguimientoRecorrido::SeguimientoRecorrido(AvisoPasadaEmpresa aviso)
    : aviso_(std::move(aviso)), anterior_(seguimientoActual)
{
    seguimientoActual = this;
}

SeguimientoRecorrido::~SeguimientoRecorrido()
{
    seguimientoActual = anterior_;
}

const SeguimientoRecorrido* SeguimientoRecorrido::actual()
{
    return seguimientoActual;
}

void SeguimientoRecorrido::avisar(size_t pasada, size_t pasadas, const QString& fichero) const
{
    if (aviso_)
        aviso_(pasada, pasadas, fichero);
}

void RecorrerEmpresasHistorial(const std::vector<EmpresaRecorrida>& empresas,
                               const std::function<void(dao::Database&, const EmpresaRecorrida&)>& pasada)
{
    for (size_t i = 0; i < empresas.size(); ++i) {
        const EmpresaRecorrida& e = empresas[i];
        // Told before the file is opened, so a company that then fails has already been announced.
        if (const SeguimientoRecorrido* s = SeguimientoRecorrido::actual())
            s->avisar(i, empresas.size(), e.fichero);
        try {
            // The description goes into a copy; the caller's list keeps the provisional "(file)".
            EmpresaRecorrida actual = e;
            if (e.abierta) {
                if (!e.fichero.isEmpty())
                    actual.descripcion = DescripcionEmpresaRecorrida(BaseDatosEmpresaAbierta, e.fichero, true);
                pasada(BaseDatosEmpresaAbierta, actual);
                // Skips the Close below, since the shared connection stays open for the rest of
                // the program.
                continue;
            }
            dao::Database bd = dao::Database::OpenDatabase(e.fichero, false, true);
            actual.descripcion = DescripcionEmpresaRecorrida(bd, e.fichero, false);
            pasada(bd, actual);
            bd.Close();
        } catch (const std::exception& err) {
            // There is no file to name, so the error keeps its own type and text.
            if (e.fichero.isEmpty())
                throw;
            // An error that carries a number keeps it under the new text; others become
            // errGeneral.
            const auto* numerado = dynamic_cast<const ErrorNumerado*>(&err);
            throw dao::ErrorDao(numerado ? numerado->numero() : dao::errGeneral,
                                QStringLiteral("No se pudo leer la empresa %1: %2").arg(e.fichero, DescripcionError(err)));
        }
    }
}

QStringList DescripcionesEmpresas(const std::vector<EmpresaRecorrida>& empresas)
{
    QStringList r;
    RecorrerEmpresasHistorial(empresas, [&r](dao::Database&, const EmpresaRecorrida& e) {
        if (!e.descripcion.isEmpty())
            r << e.descripcion;
    });
    return r;
}

std::vector<MesHistorial> MesesHistorial(const QDate& desde, const QDate& hasta)
{
    // Months are counted in one run as year × 12 + month - 1: March 2024 is 24290, and back again
    // 24290 / 12 = 2024 and 24290 % 12 + 1 = 3. December 2023 (24287) is thus followed by January
    // 2024 (24288).
    const int ultimo = hasta.year() * 12 + hasta.month() - 1;
    int primero = desde.year() * 12 + desde.month() - 1;
    // Keeps the count at one or more, which the reserve below relies on.
    if (primero > ultimo)
        primero = ultimo;
    std::vector<MesHistorial> r;
    r.reserve(size_t(ultimo - primero + 1));
    for (int m = primero; m <= ultimo; ++m)
        r.push_back({m / 12, m % 12 + 1});
    return r;
}

QString TextoMesHistorial(const MesHistorial& m)
{
    // Spanish whatever the machine's language: the program speaks Spanish.
    static const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    return espanol.standaloneMonthName(m.mes, QLocale::LongFormat) + QLatin1Char(' ') + QString::number(m.anio);
}

} // namespace brv
