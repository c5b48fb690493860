/*
 * Fills the company files used by tests on customers and their documents. SetUp lets ConEmpresa
 * open the company, fixes the clock and currencies, and then writes customers, documents and
 * payments through small helpers that insert straight into the tables; segundaEmpresa adds another
 * file when a test asks for it. The table of refused values serves parameterised tests. The clock
 * and company code are globals, so TearDown clears them before the base class finishes.
 */
#include "ApoyoClientes.h"

#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "schema/Esquema.h"

namespace pruebas {

// The company must already be open, because its record is written here. The clock and company code
// stay set afterwards, so the calling fixture has to clear them.
void EmpresaHistorialEuros(EmpresaPrueba& empresa)
{
    brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    FijarEurosYPesetas();
    brv::CodigoEmpresa = QStringLiteral("01");
    empresa.datosEmpresa({{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Primera")}});
}

qint64 FilasTabla(dao::Database& bd, const QString& tabla)
{
    // The brackets are needed because the table names contain spaces. Count gives one row even for
    // an empty table, so reading value 0 works there too.
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [%1]").arg(tabla), dao::dbOpenSnapshot);
    return rs.value(0).toLongLong();
}

// Built once and kept for the whole run, so the reference stays valid. The wrong letters can be
// worked out: 12345678 leaves 14 when divided by 23, which is Z and not A; X1234567 counts as
// 01234567, leaves 19 and needs L, not T. The CIF's digits add up to 29, so its control is 1, not
// 2. The account's own IBAN starts with ES91.
const std::vector<CasoRechazoPersona>& CasosRechazoPersona()
{
    static const std::vector<CasoRechazoPersona> casos{
        {"NifConOtraLetra", 13, "12345678A", "letra del NIF"},
        {"NieConOtraLetra", 13, "X1234567T", "NIE"},
        {"CifConOtroControl", 13, "A58818502", "CIF"},
        {"DigitosDeControlErroneos", 35, "54", "dígito de control"},
        {"IbanMarcaDeFallo", 48, "ZZZZ", "IBAN"},
        {"IbanSinPais", 48, "91", "IBAN"},
        {"IbanDeOtraCuenta", 48, "ES92", "no corresponde"},
        {"BicDeEntidadDesconocida", 50, "XXXXXXXXXXX", "BIC"},
    };
    return casos;
}

// GoogleTest builds test names from this, so each nombre must be unique and use only ASCII letters
// and digits.
std::string NombreCasoRechazo(const ::testing::TestParamInfo<CasoRechazoPersona>& caso)
{
    return caso.param.nombre;
}

void ConClientes::SetUp()
{
    ConEmpresa::SetUp();
    EmpresaHistorialEuros(*empresa);
    dao::Database& bd = empresa->bd();
    Cliente(bd, 7, QStringLiteral("Ana López"), QStringLiteral("12345678Z"));
    Cliente(bd, 8, QStringLiteral("Bea Ruiz"), QStringLiteral("X1234567L"));
    const QString fv = QStringLiteral("Facturas de Venta"), tv = QStringLiteral("Tickets de Venta");
    // After the date come quantity and price: invoice 2 is 2 × 25 = 50.
    Documento(bd, fv, 1, 7, QDate(2024, 1, 10), 1, 100);
    Documento(bd, fv, 2, 7, QDate(2024, 2, 20), 2, 25);
    Documento(bd, QStringLiteral("Notas de Venta"), 1, 7, QDate(2024, 2, 5), 1, 40);
    Documento(bd, QStringLiteral("Presupuestos de Venta"), 1, 7, QDate(2024, 3, 1), 1, 50);
    Documento(bd, tv, 1, 7, QDate(2023, 12, 15), 1, 30, 2, 50.0);
    Documento(bd, tv, 2, 7, QDate(2024, 1, 10), 3, 10, 2, 10.0);
    Documento(bd, tv, 3, 7, QDate(2024, 3, 2), 1, 30, 2, QVariant());
    // 1664 / 166.386 = 10.0008, which is 10.00 at two decimals, so the ticket counts as fully
    // paid.
    Documento(bd, tv, 4, 7, QDate(2024, 3, 3), 1, 1664, 1, 1664.0);
    Documento(bd, tv, 5, 8, QDate(2024, 3, 1), 1, 99, 2, 99.0);
    Efecto(bd, QStringLiteral("Recibos de Clientes"), 1, 7, QDate(2024, 2, 10), QStringLiteral("Pagado"), 100);
    Efecto(bd, QStringLiteral("Recibos de Clientes"), 2, 7, QDate(2024, 3, 20), QStringLiteral("Pendiente"), 50);
    // 6655.44 is exactly 40 × 166.386, so this payment settles note 1 without a rounding
    // remainder.
    Efecto(bd, QStringLiteral("Cobros de Notas de Venta"), 1, 7, QDate(2024, 2, 5), QStringLiteral("Pagado"), 6655.44,
           1);
}

void ConClientes::TearDown()
{
    brv::FijarReloj(QDateTime());
    brv::CodigoEmpresa.clear();
    ConEmpresa::TearDown();
}

void ConClientes::Documento(dao::Database& bd, const QString& clase, int numero, int cliente, const QDate& fecha,
                            double cantidad, double precio, int moneda, const QVariant& entrega)
{
    QVariantMap cabecera{{QStringLiteral("Numero"), numero},
                         {QStringLiteral("Cliente"), cliente},
                         {QStringLiteral("Fecha"), QDateTime(fecha, QTime(0, 0))},
                         {QStringLiteral("Moneda"), moneda}};
    // Only ticket headers get the handed amount; for other documents the argument is ignored. An
    // empty QVariant is still passed on, which is how ticket 3 differs from one with 0 handed.
    if (clase == QLatin1String("Tickets de Venta"))
        cabecera.insert(QStringLiteral("Entrega"), entrega);
    // clase is the common end of two table names: "Facturas de Venta" gives "Cabecera Facturas de
    // Venta" and "Lineas Facturas de Venta".
    Insertar(bd, QStringLiteral("Cabecera ") + clase, cabecera);
    Insertar(bd, QStringLiteral("Lineas ") + clase,
             {{QStringLiteral("Numero"), numero}, {QStringLiteral("Linea"), 1},
              {QStringLiteral("Articulo"), QStringLiteral("CORTE")}, {QStringLiteral("Cantidad"), cantidad},
              {QStringLiteral("Precio"), precio}, {QStringLiteral("Descuento"), 0}, {QStringLiteral("IVA"), 0}});
}

void ConClientes::Efecto(dao::Database& bd, const QString& tabla, int numero, int cliente, const QDate& vencimiento,
                         const QString& estado, double importe, int moneda)
{
    // The number column is named differently in each table; whatever is not the receipts table
    // gets the payments' name.
    const QString clave = tabla == QLatin1String("Recibos de Clientes") ? QStringLiteral("Numero Recibo")
                                                                         : QStringLiteral("Numero Cobro");
    Insertar(bd, tabla,
             {{clave, numero}, {QStringLiteral("Cliente"), cliente},
              {QStringLiteral("Vencimiento"), QDateTime(vencimiento, QTime(0, 0))},
              {QStringLiteral("Estado"), estado}, {QStringLiteral("Importe"), importe}, {QStringLiteral("Moneda"), moneda}});
}

void ConClientes::Cliente(dao::Database& bd, int codigo, const QString& nombre, const QString& nif)
{
    Insertar(bd, QStringLiteral("Clientes"),
             {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Razon Social"), nombre}, {QStringLiteral("NIF"), nif}});
}

// SetUp does not call this; a test that needs two companies does. The helpers take the database as
// an argument, so they fill this file just like the open one. Customer 7 has the same code in
// both.
void ConClientes::segundaEmpresa()
{
    CrearBaseDatos(QStringLiteral("02.MDB"), brv::esquema::TablasEmpresa());
    dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
    Insertar(otra, QStringLiteral("Datos Empresa"),
             {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Segunda")}});
    Cliente(otra, 7, QStringLiteral("Ana López"));
    Documento(otra, QStringLiteral("Facturas de Venta"), 5, 7, QDate(2024, 3, 1), 1, 20);
    Documento(otra, QStringLiteral("Tickets de Venta"), 9, 7, QDate(2023, 11, 11), 1, 12, 2, 12.0);
    otra.Close();
}

qint64 ConClientes::filas(const QString& tabla)
{
    return FilasTabla(empresa->bd(), tabla);
}

} // namespace pruebas
