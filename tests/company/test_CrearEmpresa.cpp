// Making a new company file from the open company or from the template:
// what the new file holds with each answer to the carry-over question (the
// invoiced delivery notes and the paid receipts and payments gone, the rest
// of each receipt and payment table numbered again without collisions,
// every other document gone with the TicketBAI records, the remittances
// only while a kept receipt names them, the rest kept), its record, the password
// column of an older file, the source left untouched, and a failure at any
// step leaving no company file and the open company open; and no file of
// the one being made ("nueva_02.MDB", its "-shm" or "-wal") left behind.

#include "company/ApoyoEmpresa.h"
#include "company/modCrearEmpresa.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "platform/Errores.h"
#include "schema/BasesIniciales.h"
#include "schema/HerramientasPasos.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace brv;
using pruebas::Bytes;
using pruebas::Cuenta;
using pruebas::Filas;

namespace {

// The tables every creation empties.
const QStringList kDocumentos = {
    "Cabecera Facturas de Compra", "Cabecera Facturas de Venta", "Cabecera Facturas ProForma",
    "Cabecera Notas de Compra", "Cabecera Notas de Venta", "Cabecera Pedidos a Proveedores",
    "Cabecera Pedidos de Clientes", "Cabecera Presupuestos de Venta", "Cabecera Tickets de Venta",
    "Lineas Facturas de Compra", "Lineas Facturas de Venta", "Lineas Facturas ProForma", "Lineas Notas de Compra",
    "Lineas Notas de Venta", "Lineas Pedidos a Proveedores", "Lineas Pedidos de Clientes",
    "Lineas Presupuestos de Venta", "Lineas Tickets de Venta", "Gastos", "Ingresos", "Tickets en Facturas de Venta",
    // The rectifying invoices go with the invoices, and the TicketBAI records
    // and answers with what they declare: none is sent again from the new
    // company, whose chain starts afresh.
    "Cabecera Facturas Rectificativas de Compra", "Cabecera Facturas Rectificativas de Venta",
    "Lineas Facturas Rectificativas de Compra", "Lineas Facturas Rectificativas de Venta", "RegistrosTbai",
    "Historico_tbai"};
// Tables a creation keeps as they are.
const QStringList kConservadas = {"Clientes", "Histórico Cierres Caja", "Historico_Cabecera", "Cajas"};

class CreacionEmpresa : public pruebas::ConEmpresaActual {
protected:
    void SetUp() override
    {
        ConEmpresaActual::SetUp();
        dao::Database& bd = empresa->bd();
        // Sales notes 1 and 3 invoiced, 2 pending; purchase note 4 pending, 5 invoiced.
        for (const auto& [clase, numero, facturado, lineas] :
             std::vector<std::tuple<const char*, int, bool, int>>{
                 {"Venta", 1, true, 2}, {"Venta", 2, false, 1}, {"Venta", 3, true, 0},
                 {"Compra", 4, false, 1}, {"Compra", 5, true, 1}}) {
            empresa->insertar(QStringLiteral("Cabecera Albaranes de %1").arg(clase),
                              {{"Numero", numero}, {"Facturado", facturado}});
            for (int l = 1; l <= lineas; ++l)
                empresa->insertar(QStringLiteral("Lineas Albaranes de %1").arg(clase),
                                  {{"Numero", numero}, {"Linea", l}, {"Descripcion", QStringLiteral("linea %1").arg(l)}});
        }
        // In every receipt and payment table: 1 and 3 paid; 2, 5 (returned) and 7 still to pay.
        for (const auto& [tabla, columna] : TablasEfectosCreacion())
            for (const auto& [numero, estado] : std::vector<std::pair<int, const char*>>{
                     {1, "Pagado"}, {2, "Pendiente"}, {3, "Pagado"}, {5, "Devuelto"}, {7, "Pendiente"}})
                empresa->insertar(tabla, {{columna, numero}, {"Estado", estado},
                                          {"Descripcion", QStringLiteral("efecto %1").arg(numero)}});
        // Receipt 1 (paid) went in remittance 8, receipt 5 (returned) in 9; 10 holds none of them any more.
        bd.Execute("UPDATE [Recibos de Clientes] SET [Numero Remesa]=8 WHERE [Numero Recibo]=1");
        bd.Execute("UPDATE [Recibos de Clientes] SET [Numero Remesa]=9 WHERE [Numero Recibo]=5");
        for (int remesa : {8, 9, 10})
            empresa->insertar("Remesas Bancarias", {{"Numero", remesa}, {"Situacion", "Generada"}});
        if (!pasos::HayTabla(bd, "Historico_tbai"))
            bd.Execute("CREATE TABLE Historico_tbai (ID AUTOINCREMENT, urlEnvio VarChar(255), Numero Long, "
                       "Respuesta Memo, Primary Key(ID))");
        for (const QString& t : kDocumentos + kConservadas)
            if (t == QLatin1String("RegistrosTbai"))
                empresa->insertar(t, {{"Clase", "Tickets de Venta"}, {"Numero", 1}, {"Estado", "pendiente"}});
            else if (t != QLatin1String("Cajas"))
                empresa->insertar(t, {{bd.TableDefinition(t).Fields.front().Name, 1}});
        empresa->insertar("Cajas", {{"Codigo", 4}, {"Nombre", "Caja Tocador"}});
    }
    void TearDown() override
    {
        FijarPasoCreacionEmpresa({});
        ConEmpresaActual::TearDown();
    }
    static DatosNuevaEmpresa datos(const QString& codigo, bool conservar)
    {
        DatosNuevaEmpresa d;
        d.Codigo = codigo;
        d.conservarPendientes = conservar;
        d.campos = {{"Nombre", "Salón Norte"},       {"Razon Social", "Norte Belleza S.L."},
                    {"Año", "2026"},                 {"Domicilio", "Gran Vía 7"},
                    {"Codigo Postal", "28001"},      {"Provincia", "Madrid"},
                    {"NIF", "B87654321"},            {"Observaciones", "Abre en enero"},
                    {"Archivo Imagen", ""}};
        return d;
    }
    // What the data folder keeps of the file being made.
    static QStringList provisionales() { return QDir(CarpetaDatos()).entryList({"nueva_*"}, QDir::Files); }
    // The source's bytes with its connection closed (its journal written in).
    QByteArray fuente()
    {
        BaseDatosEmpresaAbierta.Close();
        const QByteArray b = Bytes(RutaEnDatos("01.MDB"));
        BaseDatosEmpresaAbierta = dao::Database::OpenDatabase("01.MDB");
        return b;
    }
};

TEST_F(CreacionEmpresa, KeepsWhatIsPendingOrStartsEmptyAsAnsweredAndLeavesTheSourceAsItWas)
{
    const struct Caso {
        bool conservar;
        QStringList albaranesVenta, lineasVenta, albaranesCompra, lineasCompra;
        QStringList efectos; // number|description, in number order, the same in every table
        QStringList remesas; // the remittances a kept receipt names
    } casos[] = {
        {true, {"2"}, {"2|1"}, {"4"}, {"4|1"}, {"1|efecto 2", "2|efecto 5", "3|efecto 7"}, {"9"}},
        {false, {}, {}, {}, {}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conservar ? "Yes" : "No");
        QFile::remove(RutaEnDatos("02.MDB"));
        const QByteArray antes = fuente();
        ASSERT_EQ(CrearNuevaEmpresa("01.MDB", datos("2", c.conservar)), QString("02.MDB"));
        const QString nuevo = RutaEnDatos("02.MDB");
        EXPECT_EQ(provisionales(), QStringList());

        EXPECT_EQ(Filas(nuevo, "SELECT [Numero] FROM [Cabecera Albaranes de Venta] ORDER BY [Numero]"), c.albaranesVenta);
        EXPECT_EQ(Filas(nuevo, "SELECT [Numero], [Linea] FROM [Lineas Albaranes de Venta] ORDER BY [Numero], [Linea]"),
                  c.lineasVenta);
        EXPECT_EQ(Filas(nuevo, "SELECT [Numero] FROM [Cabecera Albaranes de Compra]"), c.albaranesCompra);
        EXPECT_EQ(Filas(nuevo, "SELECT [Numero], [Linea] FROM [Lineas Albaranes de Compra]"), c.lineasCompra);
        for (const auto& [tabla, columna] : TablasEfectosCreacion())
            EXPECT_EQ(Filas(nuevo, QStringLiteral("SELECT [%2], [Descripcion] FROM [%1] ORDER BY [%2]").arg(tabla, columna)),
                      c.efectos)
                << tabla.toStdString();
        EXPECT_EQ(Filas(nuevo, "SELECT [Numero] FROM [Remesas Bancarias] ORDER BY [Numero]"), c.remesas);
        for (const QString& t : kDocumentos)
            EXPECT_EQ(Cuenta(nuevo, t), 0) << t.toStdString();
        for (const QString& t : kConservadas)
            EXPECT_EQ(Cuenta(nuevo, t), 1) << t.toStdString();

        // The source company: open, its file byte for byte as it was.
        EXPECT_TRUE(BaseDatosEmpresaAbierta.isOpen());
        EXPECT_EQ(FicheroEmpresa, QString("01.MDB"));
        EXPECT_EQ(fuente(), antes);
        EXPECT_EQ(Cuenta(RutaEnDatos("01.MDB"), "Cabecera Tickets de Venta"), 1);
        EXPECT_EQ(Cuenta(RutaEnDatos("01.MDB"), "Recibos de Clientes"), 5);
    }
}

TEST_F(CreacionEmpresa, TheNewRecordTakesTheWindowsIdentityAndKeepsTheCompanysOptionsAndHolder)
{
    empresa->bd().Execute("UPDATE [Datos Empresa] SET [Contraseña]='$argon2id$v=19$guardada'");
    ASSERT_EQ(CrearNuevaEmpresa("01.MDB", datos("7", false)), QString("07.MDB"));
    const QString sql = "SELECT [Codigo], [Nombre], [Razon Social], [Año], [Domicilio], [Codigo Postal], [Provincia], "
                        "[NIF], [Observaciones], [Telefono 1], [NombreF], [1apellido], [2apellido], [Caja Pagos], "
                        "[Avisar Riesgo], [Decimales Pesetas], [Contraseña], [Importe minimo Fac] FROM [Datos Empresa]";
    // The telephone, not among the window's columns here, and the holder are the copied company's.
    EXPECT_EQ(Filas(RutaEnDatos("07.MDB"), sql),
              QStringList({"7|Salón Norte|Norte Belleza S.L.|2026|Gran Vía 7|28001|Madrid|B87654321|Abre en enero|"
                           "944000000|Lucía|Pérez|Gil|3|true|0|$argon2id$v=19$guardada|3000"}));
}

TEST_F(CreacionEmpresa, FromTheTemplateTheRecordIsAddedWithTheTemplatesOptionsAndTheFirstDaysData)
{
    CrearBasesIniciales();
    const QByteArray plantilla = Bytes(RutaEnDatos("MODELO.MDB"));
    ASSERT_EQ(CrearNuevaEmpresa(kPlantillaEmpresa, datos("3", true)), QString("03.MDB"));
    const QString nuevo = RutaEnDatos("03.MDB");
    EXPECT_EQ(Filas(nuevo, "SELECT [Codigo], [Nombre], [Decimales Pesetas], [Decimales Euros], [Decimales Cantidades], "
                           "[Decimales Descuento], [Moneda Principal], [Dual], [Avisar Riesgo], [Actualizar PVP], "
                           "[Contraseña], [Carpeta Imagenes], [Cliente Tickets], [Cliente Tarjeta], [Caja Recibos], "
                           "[Caja Pagos], [Estado] FROM [Datos Empresa]"),
              QStringList({"3|Salón Norte|2|2|2|2|2|false|false|false||IMAGENES|1|2|1|1|Pagado"}));
    EXPECT_EQ(Filas(nuevo, "SELECT [Codigo], [Nombre] FROM [Cajas]"), QStringList({"1|Caja Principal"}));
    EXPECT_EQ(Filas(nuevo, "SELECT [Codigo], [Razon Social] FROM [Clientes]"), QStringList({"1|Clientes varios"}));
    EXPECT_EQ(Filas(nuevo, "SELECT [Fichero] FROM [Formatos Impresion Documentos] ORDER BY [Codigo]"),
              QStringList({"Tickets de Venta", "Facturas de Venta", "Ingresos", "Gastos", "Albaranes de Venta",
                           "Facturas Rectificativas de Venta", "Notas de Venta", "Presupuestos de Venta",
                           "Facturas ProForma", "Pedidos de Clientes"}));
    EXPECT_EQ(Bytes(RutaEnDatos("MODELO.MDB")), plantilla);
}

TEST_F(CreacionEmpresa, AnOlderFileGetsThePasswordColumnWideEnoughForTheHash)
{
    empresa->bd().Execute("ALTER TABLE [Datos Empresa] DROP COLUMN [Contraseña]");
    ASSERT_EQ(CrearNuevaEmpresa("01.MDB", datos("2", false)), QString("02.MDB"));
    dao::Database bd = dao::Database::OpenDatabase("02.MDB", false, true);
    const dao::Field* f = bd.TableDefinition("Datos Empresa").campo("Contraseña");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Type, dao::dbText);
    EXPECT_EQ(f->Size, 128);
    bd.Close();
    EXPECT_EQ(Filas(RutaEnDatos("02.MDB"), "SELECT [Contraseña] FROM [Datos Empresa]"), QStringList({""}));
}

TEST_F(CreacionEmpresa, AFailureAtAnyStepLeavesNoCompanyFileAndTheOpenCompanyOpen)
{
    for (const char* paso : {"copia", "registro", "documentos", "numeracion", "datos iniciales", "actualizacion",
                             "comprobacion", "nombre"}) {
        SCOPED_TRACE(paso);
        const QByteArray antes = fuente();
        FijarPasoCreacionEmpresa([paso](const QString& p) {
            if (p == QLatin1String(paso))
                throw ErrorNumerado(61, "El disco está lleno");
        });
        EXPECT_THROW(CrearNuevaEmpresa("01.MDB", datos("2", true)), ErrorNumerado);
        FijarPasoCreacionEmpresa({});
        EXPECT_FALSE(pruebas::HayFichero("02.MDB"));
        EXPECT_EQ(provisionales(), QStringList());
        EXPECT_TRUE(BaseDatosEmpresaAbierta.isOpen());
        EXPECT_EQ(FicheroEmpresa, QString("01.MDB"));
        EXPECT_EQ(fuente(), antes);
    }
    // And a retry makes the company.
    EXPECT_EQ(CrearNuevaEmpresa("01.MDB", datos("2", true)), QString("02.MDB"));
}

TEST_F(CreacionEmpresa, ACodeWhoseFileExistsIsRefusedAndTheFileLeftAlone)
{
    ASSERT_EQ(CrearNuevaEmpresa("01.MDB", datos("2", false)), QString("02.MDB"));
    const QByteArray hecho = Bytes(RutaEnDatos("02.MDB"));
    EXPECT_THROW(CrearNuevaEmpresa("01.MDB", datos("02", true)), ErrorNumerado);
    EXPECT_EQ(Bytes(RutaEnDatos("02.MDB")), hecho);
}

TEST(RenumeracionEfectos, NumbersTheRowsFromOneInTheOrderOfTheirNumbers)
{
    const struct {
        const char* nombre;
        std::vector<int> antes;
        QStringList despues; // number|former number
    } casos[] = {
        {"gaps", {3, 9, 4}, {"1|3", "2|4", "3|9"}},
        {"already in order", {1, 2}, {"1|1", "2|2"}},
        {"each new number a kept one's", {2, 3, 4}, {"1|2", "2|3", "3|4"}},
        {"empty", {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::EmpresaPrueba e("05.MDB");
        for (int n : c.antes)
            e.insertar("Pagos a Proveedores", {{"Numero Pago", n}, {"Descripcion", QString::number(n)}});
        e.bd().Transaccion([&] { RenumerarTabla(e.bd(), "Pagos a Proveedores", "Numero Pago"); });
        EXPECT_EQ(Filas(RutaEnDatos("05.MDB"), "SELECT [Numero Pago], [Descripcion] FROM [Pagos a Proveedores] "
                                               "ORDER BY [Numero Pago]"),
                  c.despues);
    }
}

} // namespace
