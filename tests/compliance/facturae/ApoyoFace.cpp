/*
 * Fills a test company with one complete invoice to a public body and lets tests vary it.
 * ConFacturaFace::SetUp opens the company, clears the stored settings and calls
 * PrepararFacturaFace, which runs the schema steps before inserting records that refer to each
 * other by code. AnadirLineaFace and CambiarCabeceraFace then work on that same invoice through
 * kFacturaFace.
 */
#include "compliance/facturae/ApoyoFace.h"

#include "platform/settings/Configuracion.h"
#include "schema/Pasos.h"

#include <QDateTime>

namespace pruebas {

void PrepararFacturaFace(EmpresaPrueba& empresa)
{
    // A failed ASSERT_TRUE returns from this function only, leaving the inserts undone; as the
    // failure is fatal and happens during SetUp, googletest then skips the test body.
    ASSERT_TRUE(brv::CamposFace());
    ASSERT_TRUE(brv::comprueba_CamposTbaiDatos());
    // The NIF has the form of a personal DNI, and the window tests rely on it: with no person type
    // chosen, "Fisica" is expected.
    empresa.datosEmpresa({{QStringLiteral("Razon Social"), QStringLiteral("Ane Etxeberria Goikoetxea")},
                          {QStringLiteral("NIF"), QStringLiteral("12345678Z")},
                          {QStringLiteral("Domicilio"), QStringLiteral("Calle Mayor 1")},
                          {QStringLiteral("Codigo Postal"), 48005},
                          {QStringLiteral("Poblacion"), QStringLiteral("Bilbao")},
                          {QStringLiteral("Provincia"), QStringLiteral("Bizkaia")}});
    empresa.insertar(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 5},
                                                  {QStringLiteral("Razon Social"), QStringLiteral("Ayuntamiento de Ejemplo")},
                                                  {QStringLiteral("NIF"), QStringLiteral("P4800000J")}});
    // The header below names these codes as accounting office, managing body and processing unit,
    // in this order. Tests look up the names by code, so a code changed here must change there
    // too.
    const struct {
        const char *codigo, *nombre, *domicilio, *cp, *poblacion;
    } centros[] = {
        {"GE0000001", "Intervención general", "Plaza Mayor 1", "48001", "Bilbao"},
        {"GE0000002", "Área de cultura", "Calle Uribitarte 4", "48001", "Bilbao"},
        {"GE0000003", "Oficina de órganos", "Calle Ercilla 2", "48009", "Bilbao"},
    };
    for (const auto& c : centros)
        empresa.insertar(QStringLiteral("ORGANISMOS"), {{QStringLiteral("CentreCode"), QString::fromUtf8(c.codigo)},
                                                       {QStringLiteral("Name"), QString::fromUtf8(c.nombre)},
                                                       {QStringLiteral("Address"), QString::fromUtf8(c.domicilio)},
                                                       {QStringLiteral("PostCode"), QString::fromUtf8(c.cp)},
                                                       {QStringLiteral("Town"), QString::fromUtf8(c.poblacion)},
                                                       {QStringLiteral("Province"), QStringLiteral("Bizkaia")},
                                                       {QStringLiteral("CountryCode"), QStringLiteral("esp")}});
    // Organoproponente is left out on purpose of the tests, which expect its name label to start
    // empty. The null QTime gives midnight, and the discount, expenses and carriage enter the
    // hand-worked totals, so changing one means working those out again.
    empresa.insertar(QStringLiteral("Cabecera Facturas de Venta"),
                     {{QStringLiteral("Numero"), kFacturaFace},
                      {QStringLiteral("Fecha"), QDateTime(QDate(2024, 3, 15), QTime())},
                      {QStringLiteral("Cliente"), 5},
                      {QStringLiteral("Razon Social"), QStringLiteral("Ayuntamiento de Ejemplo")},
                      {QStringLiteral("Domicilio"), QStringLiteral("Plaza Mayor 1")},
                      {QStringLiteral("Codigo Postal"), 48001},
                      {QStringLiteral("Poblacion"), QStringLiteral("Bilbao")},
                      {QStringLiteral("Provincia"), QStringLiteral("Bizkaia")},
                      {QStringLiteral("Descuento PP"), 2},
                      {QStringLiteral("Gastos"), 5},
                      {QStringLiteral("Portes"), 12.5},
                      {QStringLiteral("Moneda"), 2},
                      {QStringLiteral("SerieE"), QStringLiteral("F24")},
                      {QStringLiteral("NumeroE"), 7},
                      {QStringLiteral("EntidadPublica"), QStringLiteral("1")},
                      {QStringLiteral("OficinaContable"), QStringLiteral("GE0000001")},
                      {QStringLiteral("OrganoGestor"), QStringLiteral("GE0000002")},
                      {QStringLiteral("UnidadTramitadora"), QStringLiteral("GE0000003")},
                      {QStringLiteral("ExpedienteFace"), QStringLiteral("EXP-2024/15")},
                      {QStringLiteral("OperacionFace"), QStringLiteral("PED-881")}});
    const struct {
        int linea;
        const char* descripcion;
        double cantidad, precio, descuento, iva, re;
    } lineas[] = {
        {1, "Tinte profesional", 2, 10, 10, 21, 5.2},
        {2, "", 0, 0, 0, 0, 0},
        {3, "Champú reparador", 3, 15.6, 0, 21, 5.2},
        {4, "Curso de formación", 1, 935.2, 0, 10, 1.4},
    };
    // Articles are named after their line, giving ART1, ART3 and ART4; the separator line gets a
    // null article instead.
    for (const auto& l : lineas)
        AnadirLineaFace(empresa, l.linea, l.linea == 2 ? QString() : QStringLiteral("ART%1").arg(l.linea),
                        QString::fromUtf8(l.descripcion), l.cantidad, l.precio, l.descuento, l.iva, l.re);
}

void AnadirLineaFace(EmpresaPrueba& empresa, int linea, const QString& articulo, const QString& descripcion,
                     double cantidad, double precio, double descuento, double iva, double re)
{
    // The caller chooses the line number; 1 to 4 are already used by the fixture, so an extra line
    // would normally start at 5.
    empresa.insertar(QStringLiteral("Lineas Facturas de Venta"),
                     {{QStringLiteral("Numero"), kFacturaFace},
                      {QStringLiteral("Linea"), linea},
                      {QStringLiteral("Articulo"), articulo},
                      {QStringLiteral("Descripcion"), descripcion},
                      {QStringLiteral("Cantidad"), cantidad},
                      {QStringLiteral("Precio"), precio},
                      {QStringLiteral("Descuento"), descuento},
                      {QStringLiteral("IVA"), iva},
                      {QStringLiteral("RE"), re}});
}

void CambiarCabeceraFace(EmpresaPrueba& empresa, const QString& columna, const QVariant& valor)
{
    // Only the column name is pasted into the SQL, since identifiers cannot be bound. The value
    // and the invoice number are bound in the order of the question marks, so a text with an
    // apostrophe needs no escaping.
    empresa.bd().Execute(QStringLiteral("UPDATE [Cabecera Facturas de Venta] SET [%1]=? WHERE [Numero]=?").arg(columna),
                         {valor, kFacturaFace});
}

void ConFacturaFace::SetUp()
{
    // The base comes first because the last step dereferences empresa.
    ConEmpresa::SetUp();
    limpiarAjustes();
    PrepararFacturaFace(*empresa);
}

void ConFacturaFace::TearDown()
{
    // Tests store values such as the tax code or the certificate file, which would otherwise reach
    // later tests.
    limpiarAjustes();
    ConEmpresa::TearDown();
}

void ConFacturaFace::limpiarAjustes()
{
    // A leftover FicheroFirma would change how the window opens: tests expect the signing tab and
    // a message without a certificate, but the first tab and no message with one.
    for (const char* s : {"face", "Firma"})
        brv::BorrarConfiguracion(QString::fromLatin1(s));
}

} // namespace pruebas
