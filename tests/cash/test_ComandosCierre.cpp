// The closing commands' rules read from settings and replies, without a window.

#include "apoyo/ImprimirQt.h"
#include "cash/ComandosCierre.h"
#include "cash/devices/Cashlogy.h"
#include "platform/Errores.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// An empty setting counts as ticked, and otherwise the text is read as a number, where zero means
// unticked.
TEST(ComandosCierre, StoredZChoice)
{
    struct Caso {
        const char* ajuste;
        bool marcada;
    };
    // " 0 " gives false despite its blanks, and "-1" gives true, so a plain comparison with "0" or
    // "1" would fail here.
    const Caso casos[] = {{"", true}, {"1", true}, {"0", false}, {" 0 ", false}, {"-1", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        EXPECT_EQ(ImprimirZInicial(QString::fromUtf8(c.ajuste)), c.marcada);
    }
    // A stored text that is no number stops the window's load, as any load failure.
    EXPECT_THROW(ImprimirZInicial(QStringLiteral("Si")), ErrorNumerado);
}

TEST(ComandosCierre, TheLroeStepRunsOnlyForForalOne)
{
    struct Caso {
        const char* foral;
        bool lroe;
    };
    // " 1" passes but "11" does not, which rules out a prefix match; "uno" gives false instead of
    // throwing as ImprimirZInicial does.
    const Caso casos[] = {{"1", true}, {" 1", true}, {"", false}, {"0", false}, {"2", false}, {"3", false},
                          {"uno", false}, {"11", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.foral);
        EXPECT_EQ(PasoLroeTickets(QString::fromUtf8(c.foral)), c.lroe);
    }
}

TEST(ComandosCierre, CashlogyReplyToTheClosingCommand)
{
    struct Caso {
        QString respuesta;
        RespuestaCierreCashlogy clase;
    };
    // A null reply means the wait goes on. Only the exact upper-case "WR:LEVEL" lets the closing
    // proceed, while both link-state constants fall into one class, apart from a refusal.
    const Caso casos[] = {
        {QString(), RespuestaCierreCashlogy::Esperando},
        {QStringLiteral("WR:LEVEL"), RespuestaCierreCashlogy::Cerrar},
        {QStringLiteral("wr:level"), RespuestaCierreCashlogy::Rechazada},
        {QStringLiteral("0"), RespuestaCierreCashlogy::Rechazada},
        {QStringLiteral("ER:BUSY"), RespuestaCierreCashlogy::Rechazada},
        {EstadoSinRespuesta, RespuestaCierreCashlogy::SinRespuesta},
        {EstadoEnlacePerdido, RespuestaCierreCashlogy::SinRespuesta},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta.toStdString());
        EXPECT_EQ(ClasificarRespuestaCierreCashlogy(c.respuesta), c.clase);
    }
    // A lost link must also tell the user that the till was not closed.
    EXPECT_EQ(TextoCierreCashlogyNoHecho(EstadoEnlacePerdido),
              QStringLiteral("El cajón Cashlogy no ha respondido a la orden de cierre.\nLa caja no se ha cerrado."));
}

TEST(ComandosCierre, HeaderClicksSortAscendingThenReverse)
{
    // One object serves all the steps, because each expected order depends on the clicks before
    // it.
    OrdenColumnaCierre o;
    // Column 4 was last ascending when column 2 is clicked, so its return as ascending shows that
    // no order is remembered per column.
    const std::pair<int, Qt::SortOrder> pasos[] = {
        {4, Qt::AscendingOrder}, {4, Qt::DescendingOrder}, {4, Qt::AscendingOrder},
        {2, Qt::AscendingOrder}, {2, Qt::DescendingOrder}, {4, Qt::AscendingOrder},
    };
    for (const auto& [columna, orden] : pasos) {
        o.pulsar(columna);
        EXPECT_EQ(o.columna, columna);
        EXPECT_EQ(o.orden, orden);
    }
}

} // namespace
