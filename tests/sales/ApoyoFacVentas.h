#pragma once
// Invoices and sales notes for the sales invoice window's tests, on the
// sales company of ApoyoVentas.h with the default series "F24" of sales
// invoices and the clock on 15-03-2024 10:30:
// - invoice 1, made from ticket 20000100 (2 × 12,10 and 1 × 6,05 at 21 %,
//   50,00 handed over) by the ticket invoicing: issued F24/1, net prices
//   10,00 and 5,00, total 30,25, one paid receipt;
// - invoice 2, made from ticket 20000110 on account (1 × 30,25 at 21 %,
//   10,00 handed over): issued F24/2, total 30,25;
// - invoice 3, made from delivery notes 2400001 (05-03-2024: 2 × 8,95 and
//   1 × 12,50 at 21 %) and 2400002 (06-03-2024: 1 × 24,00 at 4 %) by one
//   reference line each, then 1 × 6,20 at 10 %; not issued; receipts 101
//   (30,00) and 102 (38,56); a link to ticket 20000300, which does not exist;
// - sales note 3: 1 × 10,00 at 21 % (12,10), collection 501 of 12,10.

#include "ApoyoVentas.h"

#include "compliance/ServicioLroe.h"
#include "compliance/ServicioTicketBai.h"
#include "core/ModGlobales.h"
#include "platform/dao/Dao.h"
#include "printing/modTotales.h"

#include <stdexcept>

class QTreeWidget;

namespace pruebas {

// Receipts of a new document for the save tests: till 2, state "Pendiente",
// and payment method 6, half at 30 days and half at 60.
inline void PrepararRecibos(EmpresaPrueba& empresa)
{
    brv::CodigoCajaRecibos = 2;
    brv::EstadoInicialRecibos = QStringLiteral("Pendiente");
    empresa.insertar(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 6},
                                                        {QStringLiteral("Nombre"), QStringLiteral("30 y 60")},
                                                        {QStringLiteral("Numero Pagos"), 2},
                                                        {QStringLiteral("Dias Pago 1"), 30},
                                                        {QStringLiteral("Porcentaje Pago 1"), 50},
                                                        {QStringLiteral("Dias Pago 2"), 60},
                                                        {QStringLiteral("Porcentaje Pago 2"), 50}});
}

// A TicketBAI service for the invoice windows' issue: it keeps the record of
// each invoice issued (its identifier in its own header, its row waiting to
// be sent) and, sent one by one, has the office accept it; or it cannot make
// the record.
class TicketBaiFalso : public brv::ServicioTicketBai {
public:
    void FacturaEmitida(dao::Database& bd, qint32 numero, const QString& clase) override
    {
        if (fallar)
            throw std::runtime_error("No se puede leer el certificado.");
        bd.Execute(QStringLiteral("UPDATE [Cabecera %1] SET [QrLabel]=? WHERE [Numero]=?").arg(clase),
                   {QStringLiteral("TBAI-%1").arg(numero), numero});
        bd.Execute(QStringLiteral("INSERT INTO [RegistrosTbai] ([Clase],[Numero],[Estado]) VALUES (?,?,'pendiente')"),
                   {clase, numero});
        emitidas << numero;
        clases << clase;
    }
    brv::ResultadoEnvioTbai EnviarPendientes(dao::Database& bd) override
    {
        ++envios;
        if (!porLotes)
            bd.Execute(QStringLiteral("UPDATE [RegistrosTbai] SET [Estado]='aceptado'"));
        return {};
    }
    QList<qint32> emitidas;
    QStringList clases;  // the kind of each one issued
    int envios = 0;
    bool fallar = false;
    bool porLotes = false;
};

// An LROE service that notes each batch asked for.
class LroeFalso : public brv::ServicioLroe {
public:
    void prepararLore(bool tickets) override { lotes << tickets; }
    QList<bool> lotes;
};

class ConFacVentas : public ConDocVentas {
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr qint32 kFacturaTicket = 1;
    static constexpr qint32 kFacturaCuenta = 2;
    static constexpr qint32 kFacturaAlbaranes = 3;
    static constexpr qint32 kNota = 3;

    brv::AjustesImportes ajustes;

    // The rows of a side list (tickets, receipts), the given columns joined "a|b".
    static QStringList filasLista(const QTreeWidget* l, std::initializer_list<int> columnas);
    // Types a header field and leaves it.
    static void escribir(brv::VentanaDocumento& v, int campo, const QString& texto);

private:
    void ticket(qint32 numero, const QVariantMap& cabecera, const std::vector<std::pair<double, double>>& lineas);
};

} // namespace pruebas
