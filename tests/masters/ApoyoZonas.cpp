/*
 * Fills the open company and, when a test asks, two further company files with zones, customers,
 * documents and receipts whose totals the header works out by hand. SetUp prepares the open
 * company and the clock; empresaConZona and empresaSinZona build a closed file each, and Zona and
 * ClienteDeZona write to whichever database they are handed. A changed quantity, date or state
 * here changes the figures of the header too.
 */
#include "ApoyoZonas.h"

#include "core/Reloj.h"
#include "schema/Esquema.h"

namespace pruebas {

void ConZonas::SetUp()
{
    // Goes straight to ConEmpresa, past ConClientes, so the customers' own set-up does not run and
    // its rows do not mix with these.
    ConEmpresa::SetUp();
    EmpresaHistorialEuros(*empresa);
    brv::FijarReloj(QDateTime(kHoyZonas, QTime(10, 0)));
    dao::Database& bd = empresa->bd();
    Zona(bd, 0, QStringLiteral("Sin zona"));
    Zona(bd, 7, QStringLiteral("Norte"));
    Zona(bd, 8, QStringLiteral("Sur"));
    ClienteDeZona(bd, 5, QStringLiteral("Eva"), 7);
    ClienteDeZona(bd, 2, QStringLiteral("Ana"), 7);
    ClienteDeZona(bd, 9, QStringLiteral("Iker"), 7);
    ClienteDeZona(bd, 3, QStringLiteral("Olga"), 8);
    ClienteDeZona(bd, 4, QStringLiteral("Unai"), 6);
    const QString fv = QStringLiteral("Facturas de Venta");
    Documento(bd, fv, 1, 5, QDate(2023, 3, 15), 1, 100);
    // Quantity and price close the call: 2 × 30 gives the 60,00 that receipt 2 pays.
    Documento(bd, fv, 2, 2, QDate(2024, 2, 29), 2, 30);
    // The last argument is the currency, 1 for pesetas: 1.664 / 166,386 = 10,0008, shown as 10,00.
    Documento(bd, fv, 3, 9, QDate(2024, 3, 1), 1, 1664, 1);
    Documento(bd, fv, 4, 2, QDate(2024, 6, 20), 1, 45.5);
    Documento(bd, fv, 5, 3, QDate(2024, 4, 10), 1, 500);
    Documento(bd, fv, 6, 4, QDate(2024, 4, 10), 1, 700);
    Documento(bd, QStringLiteral("Notas de Venta"), 1, 9, QDate(2024, 5, 5), 1, 40);
    const QString rc = QStringLiteral("Recibos de Clientes"), cn = QStringLiteral("Cobros de Notas de Venta");
    const QString pagado = QStringLiteral("Pagado"), pendiente = QStringLiteral("Pendiente");
    Efecto(bd, rc, 1, 5, QDate(2023, 4, 15), pagado, 100);
    Efecto(bd, rc, 2, 2, QDate(2024, 3, 31), pagado, 60);
    Efecto(bd, rc, 3, 2, QDate(2024, 6, 30), pendiente, 45.5);
    Efecto(bd, rc, 4, 3, QDate(2024, 4, 10), pagado, 500);
    // Pesetas again: 6.655 / 166,386 = 39,997, which rounds to 40,00, the total of note 1.
    Efecto(bd, cn, 1, 9, QDate(2024, 5, 5), pagado, 6655, 1);
    Efecto(bd, cn, 2, 9, QDate(2024, 6, 20), pendiente, 10);
}

void ConZonas::Zona(dao::Database& bd, int codigo, const QString& nombre)
{
    Insertar(bd, QStringLiteral("Zonas"), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), nombre}});
}

void ConZonas::ClienteDeZona(dao::Database& bd, int codigo, const QString& nombre, int zona)
{
    Insertar(bd, QStringLiteral("Clientes"),
             {{QStringLiteral("Codigo"), codigo},
              {QStringLiteral("Razon Social"), nombre},
              {QStringLiteral("Domicilio"), QStringLiteral("Calle ") + nombre},
              {QStringLiteral("Poblacion"), QStringLiteral("Getxo")},
              {QStringLiteral("Zona"), zona}});
}

void ConZonas::empresaConZona()
{
    CrearBaseDatos(QStringLiteral("02.MDB"), brv::esquema::TablasEmpresa());
    dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
    Insertar(otra, QStringLiteral("Datos Empresa"),
             {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Segunda")}});
    Zona(otra, 7, QStringLiteral("Norte Bis"));
    ClienteDeZona(otra, 11, QStringLiteral("Jon"), 7);
    Documento(otra, QStringLiteral("Facturas de Venta"), 1, 11, QDate(2024, 6, 20), 1, 80);
    Documento(otra, QStringLiteral("Facturas de Venta"), 2, 11, QDate(2023, 2, 10), 1, 25);
    Efecto(otra, QStringLiteral("Recibos de Clientes"), 1, 11, QDate(2024, 6, 20), QStringLiteral("Pagado"), 80);
    otra.Close();
}

void ConZonas::empresaSinZona()
{
    CrearBaseDatos(QStringLiteral("03.MDB"), brv::esquema::TablasEmpresa());
    dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("03.MDB"));
    Insertar(otra, QStringLiteral("Datos Empresa"),
             {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), QStringLiteral("Tercera")}});
    // No Zona call comes before this one, so the customer points at a zone without a row here; the
    // 999,00 of its invoice would stand out in a total that took it in.
    ClienteDeZona(otra, 7, QStringLiteral("Koldo"), 7);
    Documento(otra, QStringLiteral("Facturas de Venta"), 1, 7, QDate(2024, 6, 1), 1, 999);
    otra.Close();
}

} // namespace pruebas
