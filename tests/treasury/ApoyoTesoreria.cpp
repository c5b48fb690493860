/*
 * Builds a small company for tests of customer receipts and bank remittances, and puts the
 * program's global state back afterwards. SetUp() extends the base company's tables, saves the
 * globals it is about to change, sets its own values and inserts the till, the customers and the
 * agent. recibo() then adds receipts that point to that till and take their bank data from the
 * same customer table, so receipt and customer agree. filas() reads the results back through the
 * same company object. TearDown() restores the saved globals before the base class takes the
 * company down.
 */
#include "ApoyoTesoreria.h"

#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/modFormatos.h"
#include "schema/Pasos.h"

namespace pruebas {

namespace {

// Postal codes are whole numbers and lose a leading zero, so 1002 is 01002. The bank fields are
// text because their zeros count, as in "0418". The IBAN field holds just the first four
// characters; entity, branch, check digits and account follow in fields of their own.
struct ClientePrueba {
    int codigo;
    const char *razon, *domicilio;
    int postal;
    const char *poblacion, *provincia, *entidad, *sucursal, *dc, *cuenta, *iban, *bic;
};
constexpr ClientePrueba kClientes[] = {
    {7, "Ana García", "Gran Vía 5", 48011, "Bilbao", "Vizcaya", "2100", "0418", "45", "0200051332", "ES91",
     "CAIXESBBXXX"},
    {12, "Íñigo Pérez", "Calle Ñ 3", 1002, "Vitoria", "Álava", "0182", "2370", "44", "0201234567", "ES80", ""},
};

} // namespace

// Returned by value, so a test can change one field without touching what others get. The account
// is the same as that of customer 7 and of agent 3, so an account number alone does not tell the
// three apart.
brv::AcreedorRemesa AcreedorPrueba()
{
    brv::AcreedorRemesa a;
    a.formato = QStringLiteral("19-14");
    a.fechaCobro = QDate(2025, 1, 20);
    a.iban = QStringLiteral("ES91");
    a.entidad = QStringLiteral("2100");
    a.sucursal = QStringLiteral("0418");
    a.dc = QStringLiteral("45");
    a.cuenta = QStringLiteral("0200051332");
    a.nombre = QStringLiteral("PELUQUERÍA CENTRO S.L.");
    a.codigoComercial = QStringLiteral("000");
    return a;
}

void ConTesoreria::SetUp()
{
    ConEmpresa::SetUp();
    // The closing mark, the IBAN prefixes and the table of bank entities, as
    // every company gets them.
    brv::comprueba_campos4();
    brv::comprueba_campos6();
    brv::comprueba_campos7();
    // The first list is what "ana" may do; each code of the second also gets a user who lacks just
    // that one.
    empresa->usuariosConDerechos({"C91", "C92", "C93", "C94", "C141"}, {"C92", "C93", "C94"});
    brv::UsuarioActual = QStringLiteral("ana");
    // A fixed clock keeps the results from depending on the day of the run. Receipts due before 15
    // January are overdue and later ones are not.
    brv::FijarReloj(QDateTime(QDate(2025, 1, 15), QTime(10, 30)));
    // Saved before the assignments below; the other way round, TearDown() would put the test's own
    // values back.
    moneda_ = brv::MonedaPrincipal;
    cambio_ = brv::CambioMonedaSecundaria;
    dual_ = brv::MonedaDual;
    nif_ = brv::EmpresaNIF;
    razon_ = brv::EmpresaRazonSocial;
    estadoInicial_ = brv::EstadoInicialRecibos;
    brv::MonedaPrincipal = 2;
    brv::CambioMonedaSecundaria = 166.386;
    brv::MonedaDual = true;
    brv::EmpresaNIF = QStringLiteral("B12345678");
    brv::EmpresaRazonSocial = QStringLiteral("Peluquería Centro S.L.");
    brv::EstadoInicialRecibos = QStringLiteral("Pendiente");

    empresa->datosEmpresa({{"Codigo Postal", 48001}, {"Poblacion", "Bilbao"}, {"Provincia", "Vizcaya"}});
    // Must exist because recibo() books every receipt on till 1.
    empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 1}, {"Nombre", "Mostrador"}, {"Saldo Inicial", 0.0}});
    for (const ClientePrueba& c : kClientes)
        empresa->insertar(QStringLiteral("Clientes"),
                          {{"Codigo", c.codigo}, {"Razon Social", QString::fromUtf8(c.razon)},
                           {"Domicilio", QString::fromUtf8(c.domicilio)}, {"Codigo Postal", c.postal},
                           {"Poblacion", QString::fromUtf8(c.poblacion)}, {"Provincia", QString::fromUtf8(c.provincia)},
                           {"Banco", "Banco de " + QString::fromUtf8(c.poblacion)},
                           {"Domicilio Banco", "Plaza 1"}, {"Codigo Postal Banco", 8001},
                           {"Poblacion Banco", QString::fromUtf8(c.poblacion)},
                           {"Provincia Banco", QString::fromUtf8(c.provincia)}, {"Pais Banco", "España"},
                           {"Entidad", c.entidad}, {"Sucursal", c.sucursal}, {"DC", c.dc}, {"Cuenta", c.cuenta},
                           {"IBAN", c.iban}, {"BIC", c.bic},
                           {"FechaFirma", QDateTime(QDate(2023, 5, 10), QTime())}});
    empresa->insertar(QStringLiteral("Representantes"),
                      {{"Codigo", 3}, {"Nombre", "Luis Agente"}, {"Banco", "Banco Agente"},
                       {"Domicilio Banco", "Calle Uno"}, {"Codigo Postal Banco", 28001}, {"Poblacion Banco", "Madrid"},
                       {"Entidad", "2100"}, {"Sucursal", "0418"}, {"DC", "45"}, {"Cuenta", "0200051332"},
                       {"IBAN", "ES91"}});
}

void ConTesoreria::TearDown()
{
    // Empty functions take the place of any a test has registered, so none is called after the
    // test's locals are gone.
    brv::RegistrarBuscador({});
    brv::RegistrarTeclado({});
    brv::RegistrarDiscoNorma19({});
    brv::OlvidarVentanas();
    brv::MonedaPrincipal = moneda_;
    brv::CambioMonedaSecundaria = cambio_;
    brv::MonedaDual = dual_;
    brv::EmpresaNIF = nif_;
    brv::EmpresaRazonSocial = razon_;
    brv::EstadoInicialRecibos = estadoInicial_;
    brv::FijarReloj(QDateTime());
    brv::UsuarioActual.clear();
    // Last, in the reverse order of SetUp().
    ConEmpresa::TearDown();
}

void ConTesoreria::recibo(int numero, double importe, int cliente, int dia, const QString& estado,
                          const QVariantMap& otros)
{
    // The invoice number is derived from the receipt: receipt 5 belongs to invoice 105. `dia` must
    // lie between 1 and 31, or the due date is invalid. An empty QTime beside a valid date means
    // midnight.
    QVariantMap fila{{"Numero Recibo", numero},
                     {"Importe", importe},
                     {"Moneda", 2},
                     {"Cliente", cliente},
                     {"Caja", 1},
                     {"Factura", 100 + numero},
                     {"Orden", 1},
                     {"Estado", estado},
                     {"Fecha Libramiento", QDateTime(QDate(2025, 1, 2), QTime())},
                     {"Vencimiento", QDateTime(QDate(2025, 1, dia), QTime())}};
    // A customer who is not in the table simply gets no bank columns from here.
    for (const ClientePrueba& c : kClientes)
        if (c.codigo == cliente) {
            fila.insert({{"Entidad", c.entidad}, {"Sucursal", c.sucursal}, {"DC", c.dc}, {"Cuenta", c.cuenta},
                         {"IBAN", c.iban}});
        }
    // Applied last so that the caller wins over the defaults and over the customer's bank data: a
    // "Caja" of 2 in `otros` replaces the 1 above, and an unknown key becomes a further column.
    for (auto it = otros.cbegin(); it != otros.cend(); ++it)
        fila[it.key()] = it.value();
    empresa->insertar(QStringLiteral("Recibos de Clientes"), fila);
}

QStringList ConTesoreria::filas(const QString& tabla, const QStringList& columnas)
{
    return empresa->filas(tabla, columnas);
}

} // namespace pruebas
