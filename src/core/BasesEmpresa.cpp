#include "core/BasesEmpresa.h"

#include "core/modFormatos.h"
#include "core/ModBasedatos.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/MenusPrincipales.h"

#include <QDir>

namespace brv {

namespace {

const QStringList& menusPrincipales()
{
    static const QStringList menus = {
        QStringLiteral("mnuFicEmpresas"), QStringLiteral("mnuEmpSepara1"), QStringLiteral("mnuFicCopiasSeguridad"),
        QStringLiteral("mnuEmpSepara2"),  QStringLiteral("mnuFichero"),    QStringLiteral("mnuVentas"),
        QStringLiteral("mnuCompras"),     QStringLiteral("mnuTesoreria"),  QStringLiteral("mnuListados"),
        QStringLiteral("mnuInformes"),    QStringLiteral("mnuUtilidades"), QStringLiteral("mnuVentana"),
        QStringLiteral("mnuAyuda"),       QStringLiteral("toolAlquiler"),
    };
    return menus;
}

const QStringList& menusNotas()
{
    static const QStringList menus = {
        QStringLiteral("mnuFicCobrosNotas"), QStringLiteral("mnuFicPagosNotas"),  QStringLiteral("mnuVenSepara2"),
        QStringLiteral("mnuVenNotas"),       QStringLiteral("mnuComSepara2"),     QStringLiteral("mnuComNotas"),
        QStringLiteral("mnuLisNotasVenta"),  QStringLiteral("mnuLisNotasCompra"), QStringLiteral("mnuLisCobrosNotas"),
        QStringLiteral("mnuLisPagosNotas"),  QStringLiteral("mnuInfVenNotasPend"), QStringLiteral("mnuInfComNotasPend"),
    };
    return menus;
}

void fijarVisibles(const QStringList& controles, bool visible)
{
    if (!MenusVentanaPrincipal)
        return;
    for (const QString& nombre : controles)
        MenusVentanaPrincipal->setVisibleControl(nombre, visible);
}

// Whether a file of that name exists in the data folder, whatever the case
// of its letters (company files may come from a system that ignores case).
bool existeEnDatos(const QString& nombre)
{
    const QDir carpeta(CarpetaDatos());
    if (carpeta.exists(nombre))
        return true;
    return !carpeta.entryList({nombre}, QDir::Files | QDir::Hidden).isEmpty();
}

QString nombreFichero(int codigo) { return QStringLiteral("%1.MDB").arg(codigo, 2, 10, QLatin1Char('0')); }

} // namespace

bool EsNombreBaseEmpresa(const QString& nombre)
{
    const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
    if (punto < 0)
        return false;
    return nombre.mid(punto + 1).toUpper() == QLatin1String("MDB") && punto == 2;
}

void CargarListaBasesEmpresa()
{
    for (QString& nombre : ListaBasesEmpresa)
        nombre.clear();
    try {
        const QStringList ficheros =
            QDir(CarpetaDatos()).entryList({QStringLiteral("*.MDB")}, QDir::Files | QDir::Hidden, QDir::Name);
        size_t posicion = 1;
        for (const QString& fichero : ficheros) {
            const QString nombre = fichero.toUpper();
            if (!EsNombreBaseEmpresa(nombre))
                continue;
            if (posicion < ListaBasesEmpresa.size())
                ListaBasesEmpresa[posicion++] = nombre;
        }
    } catch (const std::exception&) {
        // A failed listing ends the list with what was found.
    }
}

QString SiguienteBaseEmpresa()
{
    if (IndiceBasesEmpresa == 0)
        CargarListaBasesEmpresa();
    ++IndiceBasesEmpresa;
    if (IndiceBasesEmpresa < 1 || size_t(IndiceBasesEmpresa) >= ListaBasesEmpresa.size())
        return QString();
    return ListaBasesEmpresa[size_t(IndiceBasesEmpresa)];
}

bool ExisteBaseEmpresa(const QVariant& codigo)
{
    bool ok = false;
    const int n = codigo.toString().trimmed().toInt(&ok);
    if (!ok || n < 0)
        return false;
    return existeEnDatos(nombreFichero(n));
}

QString SiguienteCodigoEmpresa()
{
    for (int codigo = 1; codigo <= 99; ++codigo)
        if (!existeEnDatos(nombreFichero(codigo)))
            return QString::number(codigo);
    return QStringLiteral("1");
}

QString LeerDescripcionEmpresa(const QString& texto, bool clausulaDada, qint16 campo)
{
    if (texto.isEmpty())
        return QString();
    QString limpio = texto;
    while (limpio.endsWith(QLatin1Char(' ')))
        limpio.chop(1);

    QString fichero;
    QString clausula;
    if (clausulaDada) {
        fichero = limpio.mid(limpio.lastIndexOf(QLatin1Char(' ')) + 1);
        clausula = limpio;
    } else {
        fichero = limpio;
    }
    QString respuesta = QLatin1Char('(') + fichero + QLatin1Char(')');

    try {
        QString sql = QStringLiteral("SELECT TOP 1 M.[Codigo], M.[Nombre], M.[Año] FROM [Datos Empresa] ");
        if (clausulaDada) {
            // The caller's clause names the file; it reaches the query as a
            // quoted file name right after the table, the form the database
            // layer attaches.
            sql += QStringLiteral("IN ") + dao::Database::Quote(fichero) + QStringLiteral(" AS M");
        } else {
            sql += QStringLiteral("AS M");
            // The shared connection is opened on the file itself, so the
            // query needs no IN clause; it is closed again below.
            if (BaseDatosEmpresaAbierta.isOpen())
                BaseDatosEmpresaAbierta.Close();
            BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(fichero);
        }
        if (std::optional<dao::Recordset> rs = abrirRecordset(BaseDatosEmpresaAbierta, sql)) {
            if (!rs->Eof()) {
                const QString codigo = FormatearValor((*rs)(QStringLiteral("Codigo")));
                const QString nombre = FormatearValor((*rs)(QStringLiteral("Nombre")));
                switch (campo) {
                case 1: respuesta = codigo; break;
                case 2: respuesta = nombre; break;
                case 3: respuesta = FormatearValor((*rs)(QStringLiteral("Año"))); break;
                default: respuesta = codigo + QStringLiteral(" - ") + nombre + QLatin1Char(' ') + respuesta; break;
                }
            }
            rs->Close();
        }
    } catch (const std::exception&) {
        // An unreadable file answers its name in brackets.
    }
    if (!clausulaDada) {
        try {
            if (BaseDatosEmpresaAbierta.isOpen())
                BaseDatosEmpresaAbierta.Close();
        } catch (const std::exception&) {
        }
    }
    return respuesta;
}

void OcultarMenusPrincipales() { fijarVisibles(menusPrincipales(), false); }
void MostrarMenusPrincipales() { fijarVisibles(menusPrincipales(), true); }

// The menu items of the second series follow its switch. Hiding an item
// hides a way in, never a document: notes stay in every list, figure and
// closing whatever the switch says.
void MostrarMenusNotas() { fijarVisibles(menusNotas(), ModoBActivo); }

} // namespace brv
