/*
 * Follows the shared wait window through two shows and two hides, checking that its text, the wait
 * cursor and TextoMensajeEspera change together.
 */
#include "core/DialogosComunes.h"
#include "core/ventanas/frmMensaje.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

using namespace brv;

TEST(frmMensaje, TwoCallsLeaveOneWindowWithTheSecondTextAndOneHideClosesIt)
{
    InstalarVentanasComunes();
    MostrarMensajeEspera("Copiando la base de datos.");
    MostrarMensajeEspera("Actualizando la estructura.");
    frmMensaje* v = frmMensaje::instancia();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->Label1->text(), QString("Actualizando la estructura."));
    EXPECT_EQ(v->Label2->text(), QString("Espere un momento por favor ..."));
    EXPECT_EQ(QApplication::topLevelWidgets().count(v), 1);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(TextoMensajeEspera(), QString("Actualizando la estructura."));

    OcultarMensajeEspera();
    QApplication::processEvents();
    // Qt stacks override cursors, one restore for each set. A null cursor after a single hide
    // proves that the second show did not push another one.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Either outcome is accepted: the window may be destroyed or merely hidden.
    EXPECT_TRUE(frmMensaje::instancia() == nullptr || !frmMensaje::instancia()->isVisible());
    EXPECT_EQ(TextoMensajeEspera(), QString());
    OcultarMensajeEspera(); // hiding a closed window does nothing
    InstalarMensajeEspera(nullptr);
}
