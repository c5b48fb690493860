#include "company/modCrearEmpresa.h"

#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "schema/BasesIniciales.h"
#include "schema/DatosIniciales.h"
#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/modActualizaciones.h"

#include <QFile>
#include <QFileInfo>

namespace brv {
namespace {

const QString kDatosEmpresa = QStringLiteral("Datos Empresa");
const QString kContrasena = QStringLiteral("Contraseña");

std::function<void(const QString&)>& pasoCreacion()
{
    static std::function<void(const QString&)> paso;
    return paso;
}

void paso(const char* nombre)
{
    if (pasoCreacion())
        pasoCreacion()(QString::fromLatin1(nombre));
}

// A database file and its journal companions.
void borrarFichero(const QString& ruta)
{
    for (const char* resto : {"", "-wal", "-shm", "-journal"})
        QFile::remove(ruta + QString::fromLatin1(resto));
}

// The option columns of a company made from the template, with their values.
const std::vector<std::pair<QString, QVariant>>& opcionesPlantilla()
{
    static const std::vector<std::pair<QString, QVariant>> o = {
        {QStringLiteral("Decimales Pesetas"), 2},     {QStringLiteral("Decimales Euros"), 2},
        {QStringLiteral("Decimales Cantidades"), 2},  {QStringLiteral("Decimales Descuento"), 2},
        {QStringLiteral("Moneda Principal"), 2},      {QStringLiteral("Dual"), false},
        {QStringLiteral("Avisar Riesgo"), false},     {QStringLiteral("Actualizar PVP"), false},
        {kContrasena, QString()},                     {QStringLiteral("Carpeta Imagenes"), QStringLiteral("IMAGENES")},
        {QStringLiteral("Cliente Tickets"), 1},       {QStringLiteral("Cliente Tarjeta"), 2},
        {QStringLiteral("Caja Recibos"), 1},          {QStringLiteral("Caja Pagos"), 1},
        {QStringLiteral("Estado"), QStringLiteral("Pagado")},
    };
    return o;
}

bool esEntero(int tipo)
{
    return tipo == dao::dbByte || tipo == dao::dbInteger || tipo == dao::dbLong;
}

// The company-password column, for a copy made before it existed: wide
// enough for the salted hash, empty by default.
void anadirContrasena(dao::Database& bd)
{
    const dao::TableDef t = bd.TableDefinition(kDatosEmpresa);
    for (const dao::Field& f : t.Fields)
        if (f.Name == kContrasena)
            return;
    bd.AppendField(kDatosEmpresa, esquema::ConDefecto(esquema::Texto(kContrasena, 128), QStringLiteral("\"\"")));
}

// The new company's record: the first row of the copy edited, or a row
// added when the copy has none (the template). A row added gets the
// template's options; a row edited keeps the copied company's.
void escribirRegistro(dao::Database& bd, const DatosNuevaEmpresa& datos, bool desdePlantilla)
{
    dao::Recordset rs = bd.OpenRecordset(kDatosEmpresa, dao::dbOpenTable);
    const bool anadir = desdePlantilla || rs.Eof();
    if (anadir)
        rs.AddNew();
    else
        rs.Edit();
    rs.setValue(QStringLiteral("Codigo"), ConvertirTextoALong(datos.Codigo));
    for (const auto& [columna, texto] : datos.campos) {
        if (!rs.hasField(columna))
            continue;
        if (esEntero(rs.FieldInfo(columna).Type))
            rs.setValue(columna, ConvertirTextoALong(texto));
        else
            rs.setValue(columna, texto);
    }
    if (anadir)
        for (const auto& [columna, valor] : opcionesPlantilla())
            if (rs.hasField(columna))
                rs.setValue(columna, valor);
    rs.Update();
    rs.Close();
}

// The documents of the copy, as the answer to the carry-over question says.
void vaciarDocumentos(dao::Database& bd, bool conservarPendientes)
{
    if (conservarPendientes) {
        for (const char* clase : {"Compra", "Venta"}) {
            const QString c = QString::fromLatin1(clase);
            // The lines of invoiced delivery notes, then those notes.
            bd.Execute(QStringLiteral("DELETE FROM [Lineas Albaranes de %1] WHERE [Numero] IN "
                                      "(SELECT [Numero] FROM [Cabecera Albaranes de %1] WHERE [Facturado]=Yes)")
                           .arg(c));
        }
        bd.Execute(QStringLiteral("DELETE * FROM [Cabecera Albaranes de Compra] WHERE [Facturado]=Yes"));
        bd.Execute(QStringLiteral("DELETE * FROM [Cabecera Albaranes de Venta] WHERE [Facturado]=Yes"));
        for (const auto& [tabla, columna] : TablasEfectosCreacion())
            bd.Execute(QStringLiteral("DELETE * FROM [%1] WHERE [Estado]='Pagado'").arg(tabla));
        paso("numeracion");
        for (const auto& [tabla, columna] : TablasEfectosCreacion())
            RenumerarTabla(bd, tabla, columna);
    } else {
        for (const char* t : {"Lineas Albaranes de Compra", "Lineas Albaranes de Venta", "Cabecera Albaranes de Compra",
                              "Cabecera Albaranes de Venta"})
            bd.Execute(QStringLiteral("DELETE * FROM [%1]").arg(QString::fromLatin1(t)));
        for (const auto& [tabla, columna] : TablasEfectosCreacion())
            bd.Execute(QStringLiteral("DELETE * FROM [%1]").arg(tabla));
    }
    for (const char* t :
         {"Cabecera Facturas de Compra", "Cabecera Facturas de Venta", "Cabecera Facturas ProForma",
          "Cabecera Notas de Compra", "Cabecera Notas de Venta", "Cabecera Pedidos a Proveedores",
          "Cabecera Pedidos de Clientes", "Cabecera Presupuestos de Venta", "Cabecera Tickets de Venta",
          "Lineas Facturas de Compra", "Lineas Facturas de Venta", "Lineas Facturas ProForma", "Lineas Notas de Compra",
          "Lineas Notas de Venta", "Lineas Pedidos a Proveedores", "Lineas Pedidos de Clientes",
          "Lineas Presupuestos de Venta", "Lineas Tickets de Venta", "Gastos", "Ingresos", "Tickets en Facturas de Venta"})
        bd.Execute(QStringLiteral("DELETE * FROM [%1]").arg(QString::fromLatin1(t)));
    // The rectifying invoices go with the invoices they rectify, and the
    // TicketBAI records and the office's answers with the tickets and
    // invoices they declare: the new company sends nothing of the old file
    // again, and its chain of records starts afresh. A file made before
    // these tables existed has none to empty.
    for (const char* t : {"Cabecera Facturas Rectificativas de Compra", "Cabecera Facturas Rectificativas de Venta",
                          "Lineas Facturas Rectificativas de Compra", "Lineas Facturas Rectificativas de Venta",
                          "RegistrosTbai", "Historico_tbai"})
        if (pasos::HayTabla(bd, QString::fromLatin1(t)))
            bd.Execute(QStringLiteral("DELETE * FROM [%1]").arg(QString::fromLatin1(t)));
    // A remittance stays while a receipt kept names it, so that receipt is
    // still known to be in its bank file.
    if (pasos::HayTabla(bd, QStringLiteral("Remesas Bancarias")))
        bd.Execute(QStringLiteral("DELETE * FROM [Remesas Bancarias] WHERE [Numero] NOT IN (SELECT [Numero Remesa] "
                                  "FROM [Recibos de Clientes] WHERE [Numero Remesa] IS NOT NULL)"));
}

// What must hold before the new file takes its name: a sound file, its
// record under the code, and all of it in the file itself. The record is
// read last, on a connection that may write: closing as the file's last,
// it moves the write-ahead log into the file and removes the log and its
// index (a connection that only reads leaves both beside the file, and the
// rename would leave them behind as "nueva_NN.MDB-wal" and "-shm").
void comprobarNuevo(const QString& ruta, qint32 codigo)
{
    dao::Database::ComprobarIntegridad(ruta);
    {
        dao::Database bd = dao::Database::OpenDatabase(ruta);
        const bool conRegistro = bd.PrimeraFila(QStringLiteral("SELECT [Codigo] FROM [Datos Empresa] WHERE [Codigo]=?"),
                                                {codigo}, [](const dao::FilaLeida&) {});
        bd.Close();
        if (!conRegistro)
            throw ErrorNumerado(3021, QStringLiteral("La nueva empresa no tiene su registro de datos de empresa"));
    }
    if (QFileInfo(ruta + QStringLiteral("-wal")).size() > 0)
        throw ErrorNumerado(75, QStringLiteral("La nueva empresa no ha quedado entera en su fichero: otro programa la "
                                               "tiene abierta"));
}

} // namespace

void FijarPasoCreacionEmpresa(std::function<void(const QString&)> p) { pasoCreacion() = std::move(p); }

QString FicheroDeCodigo(qint32 codigo) { return QStringLiteral("%1.MDB").arg(codigo, 2, 10, QLatin1Char('0')); }

const std::vector<std::pair<QString, QString>>& TablasEfectosCreacion()
{
    static const std::vector<std::pair<QString, QString>> t = {
        {QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo")},
        {QStringLiteral("Pagos a Empleados"), QStringLiteral("Numero Pago")},
        {QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago")},
        {QStringLiteral("Pagos a Representantes"), QStringLiteral("Numero Pago")},
        {QStringLiteral("Pagos de Notas de Compra"), QStringLiteral("Numero Pago")},
        {QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Numero Cobro")},
    };
    return t;
}

void RenumerarTabla(dao::Database& bd, const QString& tabla, const QString& columna)
{
    std::vector<qint32> numeros;
    bd.CadaFila(QStringLiteral("SELECT [%2] FROM [%1] ORDER BY [%2]").arg(tabla, columna), {},
                [&](const dao::FilaLeida& f) { numeros.push_back(qint32(f.doble(0))); });
    dao::InstruccionPreparada numerar =
        bd.Preparar(QStringLiteral("UPDATE [%1] SET [%2]=? WHERE [%2]=?").arg(tabla, columna));
    for (size_t i = 0; i < numeros.size(); ++i) {
        const qint32 nuevo = qint32(i + 1);
        if (numeros[i] != nuevo)
            numerar.Execute({nuevo, numeros[i]});
    }
}

void ActualizarFicheroEmpresa(const QString& fichero)
{
    // The upgrade works on the company named by FicheroEmpresa: it names the
    // file for the while, on every way out.
    struct Nombre {
        QString abierta = FicheroEmpresa;
        ~Nombre() { FicheroEmpresa = abierta; }
    } nombre;
    FicheroEmpresa = fichero;
    ActualizarEstructuraBaseDatos();
}

QString CrearFicheroEmpresa(const QString& origen, qint32 codigo, const std::function<void(dao::Database&)>& llenar)
{
    const QString fichero = FicheroDeCodigo(codigo);
    if (QFile::exists(RutaEnDatos(fichero)))
        throw ErrorNumerado(58, QStringLiteral("Ya existe el fichero ") + fichero);
    if (origen == kPlantillaEmpresa && !QFile::exists(RutaEnDatos(kPlantillaEmpresa)))
        CrearBasesIniciales();
    // Built under a name that is not a company's, and renamed once complete,
    // so a half-made company never shows in any list.
    const QString nombreProvisional = QStringLiteral("nueva_") + fichero;
    const QString provisional = RutaEnDatos(nombreProvisional);
    borrarFichero(provisional);
    try {
        paso("copia");
        {
            // Read only: the source's committed data, while it stays in use.
            dao::Database fuente = dao::Database::OpenDatabase(origen, false, true);
            fuente.CopiaConsistente(provisional);
            fuente.Close();
        }
        dao::Database bd = dao::Database::OpenDatabase(provisional);
        try {
            bd.Transaccion([&] {
                llenar(bd);
                paso("datos iniciales");
                esquema::AnadirDatosIniciales(bd);
            });
        } catch (...) {
            bd.Close();
            throw;
        }
        bd.Close();
        paso("actualizacion");
        ActualizarFicheroEmpresa(nombreProvisional);
        paso("comprobacion");
        comprobarNuevo(provisional, codigo);
        paso("nombre");
        // Never over a file that appeared meanwhile.
        if (!QFile::rename(provisional, RutaEnDatos(fichero)))
            throw ErrorNumerado(58, QStringLiteral("No se puede crear el fichero ") + fichero);
        // An empty log or index the system kept for a moment goes with the name it had.
        borrarFichero(provisional);
    } catch (...) {
        borrarFichero(provisional);
        throw;
    }
    return fichero;
}

QString CrearNuevaEmpresa(const QString& origen, const DatosNuevaEmpresa& datos)
{
    const bool desdePlantilla = origen == kPlantillaEmpresa;
    return CrearFicheroEmpresa(origen, ConvertirTextoALong(datos.Codigo), [&](dao::Database& bd) {
        paso("registro");
        anadirContrasena(bd);
        escribirRegistro(bd, datos, desdePlantilla);
        paso("documentos");
        vaciarDocumentos(bd, datos.conservarPendientes);
    });
}

} // namespace brv
