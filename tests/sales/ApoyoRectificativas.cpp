#include "ApoyoRectificativas.h"

#include "sales/modFacVentas.h"

namespace pruebas {

void ConFacRectificativas::SetUp()
{
    ConFacVentas::SetUp();
    documento(QStringLiteral("Albaranes de Venta"), kAlbaranRectificativa,
              {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-08 00:00:00")}},
              {{QStringLiteral("AMPOLLA"), 1, 10, 0, 21, 0, QStringLiteral("Ampolla")}});
    documento(brv::kRectificativasVenta, kRectificativaSimple,
              {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-01 00:00:00")}},
              {{QStringLiteral("CORTE"), 1, 20, 0, 21, 0, QStringLiteral("Corte")}});
    documento(brv::kRectificativasVenta, kRectificativa,
              {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-12 00:00:00")},
               {QStringLiteral("Forma de Pago"), 2}, {QStringLiteral("Cierre Caja"), true},
               {QStringLiteral("Domicilio"), QStringLiteral("Gran Vía 12")}, {QStringLiteral("Tipo Portes"), QStringLiteral("P")}},
              {{QStringLiteral("ALBARAN2400003"), 0, 0, 0, 0, 0, QString()},
               {QStringLiteral("TINTE04"), -1, 8.95, 0, 21, 0, QStringLiteral("Tinte castaño claro")},
               {QStringLiteral("MASCAR"), 1, 6.20, 0, 10, 0, QStringLiteral("Mascarilla hidratante")}});
}

} // namespace pruebas
