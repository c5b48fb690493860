/*
 * Gives the point-of-sale tests a known company and known global settings, whatever the machine or
 * an earlier test left behind. SetUp first keeps the format settings and the generic customer
 * codes in Anterior, then overwrites them, clears the stored settings and inserts the rows.
 * TearDown puts the kept values back before the base class finishes.
 */
#include "ApoyoPos.h"

#include "core/AjustesFormato.h"
#include "core/ModGlobales.h"
#include "platform/print/Impresoras.h"
#include "platform/settings/Configuracion.h"

namespace pruebas {

// Defined here so that the header needs only a forward declaration; shared_ptr can hold a type
// that is still incomplete there.
struct ConPuntoVenta::Anterior {
    brv::AjustesFormatoEmpresa ajustes;
    qint32 tickets = 0, tarjeta = 0;
};

// Lets a test store one setting after SetUp has removed those listed there.
void ConPuntoVenta::ajuste(const char* seccion, const char* clave, const QString& valor)
{
    brv::GuardarConfiguracion(QLatin1String(seccion), QLatin1String(clave), valor);
}

void ConPuntoVenta::SetUp()
{
    ConEmpresa::SetUp();
    anterior_ = std::make_shared<Anterior>();
    // A copy by value, taken before the assignments below; taken later, it would hold the test
    // values and TearDown would restore those.
    anterior_->ajustes = brv::AjustesFormato();
    anterior_->tickets = brv::CodigoClienteTickets;
    anterior_->tarjeta = brv::CodigoClienteTarjeta;
    brv::MonedaPrincipal = 2;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesTotalDocumento = 2;
    brv::NumDecimalesDescuento = 2;
    brv::NumDecimalesCantidades = 2;
    brv::AjustesFormato().separadorDecimal = QLatin1Char(',');
    brv::AjustesFormato().separadorMiles = QLatin1Char('.');
    brv::CodigoClienteTickets = 9000;
    brv::CodigoClienteTarjeta = 9001;
    // An empty list keeps the results independent of the printers installed where the tests run.
    brv::FijarConsultaImpresoras([] { return QStringList(); });
    // The keys are deleted, not stored empty, so the windows meet a setting that does not exist.
    for (const char* clave : {"AsignarImporteEntrega", "ImprimirTickets", "AbrirTickets", "FormatoImpresora1",
                              "ConexionTicket1", "TicketModelo", "ActivarVisor", "ConexionCajon", "PuertoVisor"})
        brv::BorrarConfiguracion(QStringLiteral("OpcionesTPV"), QLatin1String(clave));
    for (const char* clave : {"ActivarCashGuard", "ActivarCashLogy"})
        brv::BorrarConfiguracion(QStringLiteral("Opciones"), QLatin1String(clave));
    brv::BorrarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"));

    // These names carry accents and need fromUtf8; the two lists below are plain ASCII.
    for (const auto& [codigo, nombre] : {std::pair{25, "Lucía Martín"}, std::pair{37, "Peluquería Ondas SL"},
                                         std::pair{9000, "Cliente de contado"}, std::pair{9001, "Cliente tarjeta"}})
        empresa->insertar(QStringLiteral("Clientes"),
                          {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Razon Social"), QString::fromUtf8(nombre)}});
    // The codes go in as 3, 1, 2, so insertion order differs from code order. In the last column
    // -1 is the Access value for true.
    const std::tuple<int, const char*, int> formas[] = {{3, "Cheque", -1}, {1, "Bizum", -1}, {2, "Transferencia", 0}};
    for (const auto& [codigo, nombre, tpv] : formas)
        empresa->insertar(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), codigo},
                                                              {QStringLiteral("Nombre"), QLatin1String(nombre)},
                                                              {QStringLiteral("Mostrar en TPV"), tpv}});
    // A list filtered by Fichero for tickets must give codes 1 and 2 and leave out 3.
    const std::tuple<int, const char*, const char*> formatos[] = {
        {2, "Ticket ancho", "Tickets de Venta"}, {1, "Ticket estrecho", "Tickets de Venta"},
        {3, "Factura", "Facturas de Venta"}};
    for (const auto& [codigo, descripcion, fichero] : formatos)
        empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                          {{QStringLiteral("Codigo"), codigo},
                           {QStringLiteral("Descripcion"), QLatin1String(descripcion)},
                           {QStringLiteral("Fichero"), QLatin1String(fichero)}});
}

void ConPuntoVenta::TearDown()
{
    // Drops the empty-list query set in SetUp.
    brv::FijarConsultaImpresoras({});
    brv::AjustesFormato() = anterior_->ajustes;
    brv::CodigoClienteTickets = anterior_->tickets;
    brv::CodigoClienteTarjeta = anterior_->tarjeta;
    ConEmpresa::TearDown();
}

} // namespace pruebas
