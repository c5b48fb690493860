/*
 * Carries a range of invoices, receipts or payments from the company database into the ContaPlus
 * files, and supplies the settings, checks and texts of the window that starts it.
 * TraspasarContaplus takes a lock, loads and empties the two working tables in memory, has
 * AsientosContaplus fill them document by document, and writes the results beside their final
 * places. Only then does one transaction mark the invoices and swap the files in, so a failure at
 * an earlier step leaves both disk and database as they were. ClasesEnlace and
 * CamposOpcionesEnlace are read by position, so the order of their entries is part of their
 * meaning.
 */
#include "accounting/contaplus/EnlaceContaplus.h"

#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/modFormatos.h"
#include "platform/CerrojoProceso.h"
#include "platform/Durabilidad.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "printing/modTotalesDocumento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace brv::contaplus {
namespace {

// A link folder that is not there.
constexpr int kErrorCarpeta = 76; // "path not found"
// Another run holds the working files.
constexpr int kErrorEnCurso = 3006; // "database is exclusively locked"

// These are both the names of the party columns in the document tables and the values that
// ResumenDocumentoEnlace compares to choose its label.
const QString kPersonaVentas = QStringLiteral("Cliente");
const QString kPersonaCompras = QStringLiteral("Proveedor");

// The name a failure gives the document it happened on.
QString nombreDocumento(ClaseEnlace clase, qint32 numero)
{
    // Indexed by the value of the kind, so the order of the names must follow the enumeration.
    static const char* const nombres[] = {"La factura de venta", "La factura de compra", "El recibo", "El pago"};
    return QString::fromUtf8(nombres[int(clase)]) + QLatin1Char(' ') + FormatearValor(numero);
}

// Holds the one step callback of the whole process, inside a function so that it exists before its
// first use. It starts empty, and then no step is reported.
std::function<void(const QString&)>& pasoSustitucion()
{
    static std::function<void(const QString&)> paso;
    return paso;
}

void avisarPaso(const QString& paso)
{
    // The calls made from sustituir sit inside its try block, so a callback that throws there
    // makes the swap undo itself like any other failed step.
    if (pasoSustitucion())
        pasoSustitucion()(paso);
}

// Puts new files in the place of old ones, all or none: each new file is
// written whole beside its place first; the swap keeps a copy of every old
// file aside and then renames its new file over it in one step, and puts
// the copies back the same way when any step fails, or when the caller
// undoes it (its transaction failed). At every moment each name stands for
// its old file or its new one, whole: a program stopped anywhere (killed,
// the power gone) leaves no name without its file.
class SustitucionFicheros {
public:
    // Clears what an unfinished swap leaves beside the real files. A copy is kept when its new
    // file is still in place, because that means the undo failed and the copy is the only one left
    // with the old contents.
    ~SustitucionFicheros()
    {
        for (const Cambio& c : cambios_) {
            if (!c.puesto)
                QFile::remove(c.nuevo);
            if (c.apartado && !c.puesto)
                QFile::remove(c.anterior);
        }
    }
    void preparar(const QString& destino, const QByteArray& bytes)
    {
        const QString nuevo = destino + QStringLiteral(".nuevo");
        QSaveFile f(nuevo);
        // A short write counts as a failure, like a failed open or commit. The change is recorded
        // only after the commit, so the list holds just the files that were written whole.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            throw ErrorNumerado(dbase::kErrorEscritura, QStringLiteral("No se puede escribir el fichero %1: %2")
                                                            .arg(QDir::toNativeSeparators(nuevo), f.errorString()));
        cambios_.push_back({destino, nuevo, destino + QStringLiteral(".anterior")});
    }
    void sustituir()
    {
        try {
            for (Cambio& c : cambios_) {
                // A destination that does not exist yet, such as a first copy in the link folder,
                // has nothing to set aside; apartado stays false and undoing it means deleting the
                // new file.
                if (QFileInfo::exists(c.destino)) {
                    // A copy of the old file: the name keeps it until the new one replaces it.
                    QFile::remove(c.anterior);
                    // QFile::copy does not overwrite, which is why a leftover copy from an earlier
                    // run is removed first.
                    if (!QFile::copy(c.destino, c.anterior))
                        throw ErrorNumerado(dbase::kErrorEscritura,
                                            QStringLiteral("No se puede guardar una copia del fichero %1 antes de "
                                                           "sustituirlo")
                                                .arg(QDir::toNativeSeparators(c.destino)));
                    // Set only once the copy is complete, since deshacer will put back whatever
                    // this flag vouches for.
                    c.apartado = true;
                    avisarPaso(QStringLiteral("copia ") + c.destino);
                }
                QString motivo;
                if (!PonerEnSuSitio(c.nuevo, c.destino, &motivo))
                    throw ErrorNumerado(dbase::kErrorEscritura, QStringLiteral("No se puede sustituir el fichero %1: %2")
                                                                    .arg(QDir::toNativeSeparators(c.destino), motivo));
                c.puesto = true;
                avisarPaso(QStringLiteral("puesto ") + c.destino);
            }
        } catch (...) {
            // Also undoes the files already swapped before the one that failed: if the third
            // fails, the second and the first go back.
            deshacer();
            throw;
        }
    }
    void deshacer()
    {
        // Works backwards through the changes. It can be called again without harm, because a
        // change that was undone has both flags cleared and is passed over, while one that could
        // not be undone keeps them and is tried again.
        for (auto c = cambios_.rbegin(); c != cambios_.rend(); ++c) {
            if (c->puesto) {
                // The old file back over the new one in one step; a file
                // that was not there before goes again.
                if (c->apartado ? PonerEnSuSitio(c->anterior, c->destino) : QFile::remove(c->destino)) {
                    c->puesto = false;
                    c->apartado = false;
                    avisarPaso(QStringLiteral("devuelto ") + c->destino);
                }
            } else if (c->apartado && QFile::remove(c->anterior)) {
                c->apartado = false;
            }
        }
    }
    void confirmar()
    {
        // To be called only when the transaction has gone through, since after this the old
        // contents are gone. Emptying the list leaves the destructor and any later deshacer with
        // nothing to do.
        for (const Cambio& c : cambios_)
            if (c.apartado)
                QFile::remove(c.anterior);
        cambios_.clear();
    }

private:
    // The new file and the copy take the destination's path plus a suffix, so all three lie in the
    // same folder and a replacement is a rename within it.
    struct Cambio {
        QString destino, nuevo, anterior;
        // apartado says that a copy of the old file exists, puesto that the new file has taken the
        // destination's name. Together they tell deshacer whether to restore, delete or just drop
        // the copy.
        bool apartado = false, puesto = false;
    };
    std::vector<Cambio> cambios_;
};

// The link folder as typed: a final separator (either) makes no difference,
// and a relative folder is taken inside the program folder.
QString carpetaEnlace(const QString& texto, const QString& trabajo)
{
    QString c = texto.trimmed();
    // The last character is spared, so a lone "/" remains the root folder. With a working folder
    // /datos, "enlace/" becomes /datos/enlace, while an absolute path keeps its own place.
    while (c.size() > 1 && (c.endsWith(QLatin1Char('\\')) || c.endsWith(QLatin1Char('/'))))
        c.chop(1);
    return QDir(trabajo).absoluteFilePath(c);
}

std::vector<TipoImpuestoEnlace> leerTiposImpuestos(dao::Database& bd)
{
    std::vector<TipoImpuestoEnlace> tipos;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("Tipos de Impuestos"), dao::dbOpenTable);
    // The order of this index decides which tax type an invoice row gets when several share a VAT
    // rate, because the first match is preferred.
    rs.setIndex(0);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        tipos.push_back({rs(QStringLiteral("Codigo")), rs.doble(QStringLiteral("IVA")), rs.doble(QStringLiteral("Recargo"))});
    return tipos;
}

} // namespace

// ---- Customers and suppliers -----------------------------------------------------

std::optional<PersonaEnlace> PersonasEnlace::buscar(bool proveedor, const QVariant& codigo)
{
    // A document without a party has nothing to look up, so neither the cache nor the table is
    // touched.
    if (codigo.isNull())
        return std::nullopt;
    // Customers and suppliers are cached apart, since the same code can belong to one of each.
    QHash<QString, std::optional<PersonaEnlace>>& leidos = leidos_[proveedor ? 1 : 0];
    const QString clave = codigo.toString();
    // A code that was not found is cached too, as an empty optional, so it is not searched again
    // for every document that bears it.
    if (const auto ya = leidos.constFind(clave); ya != leidos.constEnd())
        return *ya;
    dao::Recordset& rs = proveedor ? proveedores_ : clientes_;
    // Each table is opened on its first lookup and stays open for the later ones, so a run that
    // meets only customers does not open the suppliers.
    if (!rs.isOpen()) {
        rs = bd_.OpenRecordset(proveedor ? QStringLiteral("Proveedores") : QStringLiteral("Clientes"), dao::dbOpenTable);
        rs.setIndex(0);
    }
    rs.Seek(QStringLiteral("="), codigo);
    std::optional<PersonaEnlace> p;
    if (!rs.NoMatch())
        p = PersonaEnlace{rs(QStringLiteral("Razon Social")), rs(QStringLiteral("NIF")), rs(QStringLiteral("Domicilio")),
                          rs(QStringLiteral("Poblacion")),   rs(QStringLiteral("Provincia")),
                          rs(QStringLiteral("Codigo Postal"))};
    leidos.insert(clave, p);
    return p;
}

// ---- Kinds and settings ----------------------------------------------------------

const std::array<DatosClaseEnlace, 4>& ClasesEnlace()
{
    // In the order of the enumeration: other functions take an entry with the kind's value as the
    // index, so moving a row would send one kind to another's table.
    static const std::array<DatosClaseEnlace, 4> clases{{
        {ClaseEnlace::FacturasVenta, QStringLiteral("Facturas de Venta"), QStringLiteral("Cabecera Facturas de Venta"),
         QStringLiteral("Numero"), QStringLiteral("Fecha"), kPersonaVentas, QStringLiteral("Clientes")},
        {ClaseEnlace::FacturasCompra, QStringLiteral("Facturas de Compra"), QStringLiteral("Cabecera Facturas de Compra"),
         QStringLiteral("Numero"), QStringLiteral("Fecha"), kPersonaCompras, QStringLiteral("Proveedores")},
        {ClaseEnlace::RecibosClientes, QStringLiteral("Recibos de Clientes"), QStringLiteral("Recibos de Clientes"),
         QStringLiteral("Numero Recibo"), QStringLiteral("Importe"), kPersonaVentas, QStringLiteral("Clientes")},
        {ClaseEnlace::PagosProveedores, QStringLiteral("Pagos a Proveedores"), QStringLiteral("Pagos a Proveedores"),
         QStringLiteral("Numero Pago"), QStringLiteral("Importe"), kPersonaCompras, QStringLiteral("Proveedores")},
    }};
    return clases;
}

const DatosClaseEnlace* ClaseEnlaceDeTexto(const QString& texto)
{
    // The text must match exactly, case included; an unknown one gives a null pointer. The pointer
    // found refers to the static table and stays valid.
    for (const DatosClaseEnlace& c : ClasesEnlace())
        if (c.texto == texto)
            return &c;
    return nullptr;
}

bool EsFactura(ClaseEnlace clase) { return clase == ClaseEnlace::FacturasVenta || clase == ClaseEnlace::FacturasCompra; }

const std::array<CampoEnlace, 10>& CamposOpcionesEnlace()
{
    // Position 0 is the link folder, and positions 1 to 9 are the accounts that CuentasDeOpciones
    // reads by number. Its default is empty here because it depends on the installation and is
    // worked out by CarpetaEnlacePorDefecto.
    static const std::array<CampoEnlace, 10> campos{{
        {"", "Directorio", "", 0},
        {"Cuenta Clientes:", "Clientes", "430", 3},
        {"Cuenta Proveedores:", "Proveedores", "400", 3},
        {"I.V.A. Repercutido:", "IVA Repercutido", "477", 3},
        {"I.V.A. Soportado:", "IVA Soportado", "472", 3},
        {"Recargo Equivalencia:", "Recargo", "475", 3},
        {"Nivel Subcuenta:", "Nivel", "7", 2},
        {"Subcuenta Ventas:", "Ventas", "7000001", 12},
        {"Subcuenta Compras:", "Compras", "6000001", 12},
        {"Subcuenta Tesorería:", "Tesoreria", "5700001", 12},
    }};
    return campos;
}

QString CarpetaEnlacePorDefecto()
{
    // Falls back on the data folder while the program folder is not set. The separator added at
    // the end does no harm, since carpetaEnlace takes it off again.
    const QString programa = RutaAplicacion.isEmpty() ? CarpetaDatos() : RutaAplicacion;
    return QDir::toNativeSeparators(QDir::cleanPath(programa)) + QDir::separator();
}

std::array<QString, 10> LeerOpcionesEnlace()
{
    std::array<QString, 10> v;
    for (size_t i = 0; i < v.size(); ++i) {
        const CampoEnlace& c = CamposOpcionesEnlace()[i];
        v[i] = LeerConfiguracion(kSeccionEnlace, QString::fromUtf8(c.clave));
        // An empty value counts as not set, so a field saved blank comes back with its default the
        // next time it is read.
        if (v[i].isEmpty())
            v[i] = i == 0 ? CarpetaEnlacePorDefecto() : QString::fromUtf8(c.defecto);
    }
    return v;
}

void EscribirOpcionesEnlace(const std::array<QString, 10>& valores)
{
    // Uses the same keys and positions as LeerOpcionesEnlace, so an array read there can be
    // changed and written back as it is.
    for (size_t i = 0; i < valores.size(); ++i)
        GuardarConfiguracion(kSeccionEnlace, QString::fromUtf8(CamposOpcionesEnlace()[i].clave), valores[i]);
}

CuentasEnlace CuentasDeOpciones(const std::array<QString, 10>& v)
{
    CuentasEnlace c;
    // Starts at 1 because position 0 is the folder, which travels separately in the request.
    c.clientes = v[1];
    c.proveedores = v[2];
    c.ivaRepercutido = v[3];
    c.ivaSoportado = v[4];
    c.recargo = v[5];
    c.nivel = v[6];
    c.ventas = v[7];
    c.compras = v[8];
    c.tesoreria = v[9];
    return c;
}

// ---- Files -----------------------------------------------------------------------

QString FicheroEnCarpeta(const QString& carpeta, const QString& nombre)
{
    // Compares without regard to case, so on a file system that tells cases apart a file saved as
    // xdiario.dbf is still found under an upper-case name. Without a match it returns the path
    // with the name as given, which lets a caller create the file there.
    const QDir dir(carpeta);
    for (const QString& f : dir.entryList(QDir::Files))
        if (f.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return dir.filePath(nombre);
}

QString TextoFicheroTrabajoAusente(const QString& carpeta, const QString& nombre)
{
    return QStringLiteral("No se encuentra el fichero %1 (%2).\n"
                          "El enlace no crea este fichero: escribe en los ficheros del propio ContaPlus, %3 (el "
                          "diario) y %4 (las subcuentas), que crea ContaPlus. Copie esos dos ficheros de ContaPlus en "
                          "la carpeta de datos del programa, %5; esa carpeta es la que indica la variable de entorno "
                          "BRINVALOTO_DATA o, si no está puesta, la carpeta de datos de aplicaciones del usuario.\n"
                          "La carpeta en la que ContaPlus recoge las copias del traspaso se elige en «Carpeta de "
                          "Enlace» de la ventana \"Enlace Contable\"")
        .arg(nombre, QDir::toNativeSeparators(QDir(carpeta).absoluteFilePath(nombre)), kDiario, kSubcuentas,
             QDir::toNativeSeparators(QDir(carpeta).absolutePath()));
}

dbase::TablaDbase AbrirFicheroTrabajo(const QString& carpeta, const QString& nombre)
{
    const QString ruta = FicheroEnCarpeta(carpeta, nombre);
    // Tested before opening so that the user gets the long explanation of where the file must come
    // from.
    if (!QFileInfo::exists(ruta))
        throw ErrorNumerado(dbase::kErrorFicheroNoEncontrado, TextoFicheroTrabajoAusente(carpeta, nombre));
    return dbase::TablaDbase::Abrir(ruta);
}

void ComprobarFicherosTrabajo(const QString& carpeta)
{
    // Asks for the invoice columns too, whatever kind will be transferred; the run itself asks
    // only for those of its own kind. The opened tables are temporaries and are dropped after the
    // check.
    AbrirFicheroTrabajo(carpeta, kDiario).exigirCampos(CamposDiario(true));
    AbrirFicheroTrabajo(carpeta, kSubcuentas).exigirCampos(CamposSubcuentas());
}

// ---- The window's summary and question -------------------------------------------

QString ResumenDocumentoEnlace(ClaseEnlace clase, const QString& texto)
{
    const DatosClaseEnlace& k = ClasesEnlace()[size_t(clase)];
    const qint32 numero = ConvertirTextoALong(texto);
    const QString persona = k.campoPersona == kPersonaVentas ? QStringLiteral(" Cliente: ") : QStringLiteral(" Proveedor: ");
    // Declared outside the try block and extended piece by piece, so a failure keeps what came
    // before it: if the total cannot be worked out, the result is still the date.
    QString r;
    try {
        if (EsFactura(clase)) {
            r = QStringLiteral("Fecha: ") + LeerCampoTabla(k.tabla, numero, QStringLiteral("Fecha"), false, false);
            r += QStringLiteral(" Total: ") + TotalDocumento(numero, k.texto, QString(), QStringLiteral("Total"));
        } else {
            r = QStringLiteral("Vcto: ") + LeerCampoTabla(k.tabla, numero, QStringLiteral("Vencimiento"), false, false);
            r += QStringLiteral(" Importe: ") +
                 FormatearValor(ConvertirTextoADouble(LeerCampoTabla(k.tabla, numero, QStringLiteral("Importe"), false, false)),
                                MonedaPrincipal);
        }
        r += persona;
        // The name takes two reads: the party's code from the document, then the company name from
        // that party's own table.
        const qint32 codigo = ConvertirTextoALong(LeerCampoTabla(k.tabla, numero, k.campoPersona, false, false));
        r += LeerCampoTabla(k.tablaPersona, codigo, QStringLiteral("Razon Social"), true, true);
    } catch (const std::exception&) {
        // The label shows what could be composed.
    }
    return r;
}

int FacturasYaTraspasadas(dao::Database& bd, ClaseEnlace clase, qint32 desde, qint32 hasta)
{
    // Only invoices are marked when they are transferred, so for receipts and payments the answer
    // is 0 without a query.
    if (!EsFactura(clase))
        return 0;
    int n = 0;
    // Both ends of the range are included. The table name comes from the fixed list and the
    // numbers go as parameters.
    bd.PrimeraFila(QStringLiteral("SELECT Count(*) FROM [%1] WHERE [Numero] BETWEEN ? AND ? AND [Facturado]=True")
                       .arg(ClasesEnlace()[size_t(clase)].tabla),
                   {desde, hasta}, [&n](const dao::FilaLeida& f) { n = int(f.doble(0)); });
    return n;
}

QString PreguntaInicioEnlace(ClaseEnlace clase, int yaTraspasadas)
{
    QString p = QStringLiteral("¿Confirma el inicio del proceso?");
    // The warning is added only for invoices already marked, with its own wording for exactly one;
    // with a count of 0 the plain question remains.
    if (EsFactura(clase) && yaTraspasadas > 0)
        p += yaTraspasadas == 1
                 ? QStringLiteral("\n\nUna de las facturas de este intervalo ya se pasó a ContaPlus y se pasará de nuevo.")
                 : QStringLiteral("\n\n%1 de las facturas de este intervalo ya se pasaron a ContaPlus y se pasarán de nuevo.")
                       .arg(FormatearValor(yaTraspasadas));
    return p;
}

QString TextoFinEnlace(int traspasados, ClaseEnlace clase)
{
    return QStringLiteral("Proceso teminado con éxito.\n") + FormatearValor(traspasados) + QStringLiteral("  ") +
           ClasesEnlace()[size_t(clase)].texto + QStringLiteral(" traspasados.");
}

// ---- The run ---------------------------------------------------------------------

void FijarPasoSustitucion(std::function<void(const QString&)> paso)
{
    // Replaces any earlier callback, and an empty function turns the reports off.
    pasoSustitucion() = std::move(paso);
}

// Returns the number of documents booked. A range with no documents gives 0 and still replaces the
// files, with tables that hold no rows.
int TraspasarContaplus(dao::Database& bd, const AjustesImportes& ajustes, const PeticionEnlace& p)
{
    const DatosClaseEnlace& k = ClasesEnlace()[size_t(p.clase)];
    const bool facturas = EsFactura(p.clase);

    // Held by the operating system for this run alone, and let go of when
    // the run ends, however it ends: a run killed halfway never leaves the
    // next one refused.
    CerrojoProceso cerrojo(QDir(p.carpetaTrabajo).filePath(QStringLiteral("ENLACE-CONTAPLUS.LCK")));
    // Taken before the working files are read, so two runs cannot start from the same files and
    // overwrite each other's result.
    switch (cerrojo.tomar()) {
    case CerrojoProceso::Resultado::Tomado:
        break;
    case CerrojoProceso::Resultado::Ocupado:
        throw ErrorNumerado(kErrorEnCurso, QStringLiteral("Ya se está haciendo un traspaso a ContaPlus (en esta "
                                                          "ventana, en otra o en otro puesto); espere a que termine."));
    case CerrojoProceso::Resultado::SinAcceso:
        throw ErrorNumerado(dbase::kErrorEscritura, QStringLiteral("No se puede escribir en la carpeta %1 de los "
                                                                   "ficheros de ContaPlus")
                                                        .arg(QDir::toNativeSeparators(p.carpetaTrabajo)));
    }

    // Stays empty when no folder was given, and then only the working files are written. A folder
    // that is given but missing stops the run here, before any document is read.
    QString enlace;
    if (!p.carpetaEnlace.trimmed().isEmpty()) {
        enlace = carpetaEnlace(p.carpetaEnlace, p.carpetaTrabajo);
        if (!QFileInfo(enlace).isDir())
            throw ErrorNumerado(kErrorCarpeta,
                                QStringLiteral("No existe la carpeta de enlace %1").arg(QDir::toNativeSeparators(enlace)));
    }

    dbase::TablaDbase diario = AbrirFicheroTrabajo(p.carpetaTrabajo, kDiario);
    dbase::TablaDbase subcuentas = AbrirFicheroTrabajo(p.carpetaTrabajo, kSubcuentas);
    // The paths as found on disk, so the swap later replaces those very files even when their
    // names differ in case from the constants.
    const QString rutaDiario = diario.ruta();
    const QString rutaSubcuentas = subcuentas.ruta();
    diario.exigirCampos(CamposDiario(facturas));
    subcuentas.exigirCampos(CamposSubcuentas());
    // Empties the tables in memory only; the files on disk keep the previous transfer until the
    // swap. The new files therefore hold the rows of this run alone.
    diario.vaciar();
    subcuentas.vaciar();

    // Declared before asientos because the callback below refers to it, and shared by the whole
    // run so that a customer with many invoices is read once.
    PersonasEnlace personas(bd);
    AsientosContaplus asientos(
        diario, subcuentas, p.cuentas, ajustes,
        [&personas](bool proveedor, const QVariant& codigo) { return personas.buscar(proveedor, codigo); },
        facturas ? leerTiposImpuestos(bd) : std::vector<TipoImpuestoEnlace>{});

    // Every document of the range, in number order, its entry numbered by its place.
    int asiento = 0;
    // The number goes up before fn runs, and fn reads it by reference, so documents 10, 12 and 15
    // become entries 1, 2 and 3. Numbered errors are thrown again with the document's name in
    // front and the same number; other exceptions pass through unchanged.
    auto escribir = [&](qint32 numero, const auto& fn) {
        ++asiento;
        try {
            fn();
        } catch (const ErrorNumerado& e) {
            throw ErrorNumerado(e.numero(), nombreDocumento(p.clase, numero) + QStringLiteral(": ") + e.descripcion());
        }
    };
    // Filled only for invoices. For receipts and payments it stays empty, which is what skips the
    // update inside the transaction.
    std::vector<std::pair<qint32, QDate>> marcas;
    if (facturas) {
        // The totals and the breakdown from the one engine, for the whole range in one pass.
        std::vector<FacturaEnlace> leidas;
        SeleccionDocumentos s;
        s.donde = QStringLiteral("M.[Numero] BETWEEN ? AND ?");
        s.parametros = {p.desde, p.hasta};
        // The order matters: columna(0) is read below as the date and columna(1) as the party.
        s.columnas = {QStringLiteral("Fecha"), k.campoPersona};
        CalcularTotalesDocumentos(bd, k.texto, ajustes, s, [&leidas](const TotalesSeleccionado& t) {
            leidas.push_back({t.numero, t.columna(0).toDate(), t.columna(1), t.totales});
        });
        for (const FacturaEnlace& f : leidas) {
            escribir(f.numero, [&] {
                if (p.clase == ClaseEnlace::FacturasVenta)
                    asientos.facturaVenta(f, asiento);
                else
                    asientos.facturaCompra(f, asiento);
            });
            // Recorded only after the entry was accepted, and not yet written to the database.
            marcas.emplace_back(f.numero, f.fecha);
        }
    } else {
        std::vector<EfectoEnlace> leidos;
        // The fields are read by position, in the order of this list, straight into EfectoEnlace.
        // The sort by number is what gives the entries their order.
        bd.CadaFila(QStringLiteral("SELECT [%1],[%2],[Vencimiento],[Importe],[Clausulas] FROM [%3] "
                                   "WHERE [%1] BETWEEN ? AND ? ORDER BY [%1]")
                        .arg(k.campoNumero, k.campoPersona, k.tabla),
                    {p.desde, p.hasta}, [&leidos](const dao::FilaLeida& f) {
                        leidos.push_back({f.value(0).toInt(), f.value(1), f.value(2).toDate(), f.doble(3), f.value(4)});
                    });
        for (const EfectoEnlace& e : leidos) {
            escribir(e.numero, [&] {
                if (p.clase == ClaseEnlace::RecibosClientes)
                    asientos.recibo(e, asiento);
                else
                    asientos.pago(e, asiento);
            });
        }
    }

    // The new files beside their places, then swapped in with the marks.
    const QDate hoy = Hoy();
    // All contents are built before the first file is written, and the same bytes serve the
    // working file and its copy in the link folder.
    const QByteArray bytesDiario = diario.contenido(hoy);
    const QByteArray bytesSubcuentas = subcuentas.contenido(hoy);
    SustitucionFicheros ficheros;
    // Written before the transaction opens, so a full disk or a folder without permission stops
    // the run with no invoice marked; the destructor then removes the files already prepared.
    ficheros.preparar(rutaDiario, bytesDiario);
    ficheros.preparar(rutaSubcuentas, bytesSubcuentas);
    if (!enlace.isEmpty()) {
        // A copy already in the link folder is replaced under the name it has there, whatever its
        // case, instead of gaining a twin.
        ficheros.preparar(FicheroEnCarpeta(enlace, kDiarioEnlace), bytesDiario);
        ficheros.preparar(FicheroEnCarpeta(enlace, kSubcuentasEnlace), bytesSubcuentas);
    }
    try {
        bd.Transaccion([&] {
            // The marks go before the swap, so an update that fails stops the run while the files
            // are still untouched.
            if (!marcas.empty()) {
                dao::InstruccionPreparada marcar = bd.Preparar(
                    QStringLiteral("UPDATE [%1] SET [Facturado]=True, [Documento]=? WHERE [Numero]=?").arg(k.tabla));
                // The text carries the invoice's own date, not the day of the transfer. An invoice
                // transferred again is simply marked again.
                for (const auto& [numero, fecha] : marcas)
                    marcar.Execute({QStringLiteral("En ContaPlus con fecha ") + FormatearValor(fecha), numero});
            }
            // Last inside the transaction: a failed swap leaves by exception, so the marks are not
            // committed without their files.
            ficheros.sustituir();
        });
    } catch (...) {
        // Needed for a failure after the swap, such as the commit itself. When sustituir failed
        // and has already undone its work, this call finds nothing left to restore.
        ficheros.deshacer();
        throw;
    }
    // Reached only once the marks are committed, so the old files are given up when there is
    // nothing left to undo.
    ficheros.confirmar();
    return asiento;
}

} // namespace brv::contaplus
