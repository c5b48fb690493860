// The main window as the rest of the program reaches it.

#include "core/ModGlobales.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/Errores.h"
#include "shell/frmBrinvaloto.h"

#include <QAction>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace brv;

TEST(frmBrinvaloto, IsTheMainFormAndAnswersForItsCaptionAndMenus)
{
    {
        frmBrinvaloto ventana;
        EXPECT_EQ(FormularioPrincipal(), &ventana);
        ASSERT_EQ(MenusVentanaPrincipal, &ventana);
        EXPECT_EQ(CambioMonedaSecundaria, 166.386); // the load set the start values

        MenusVentanaPrincipal->setCaption("Brinvaloto. Empresa: Salon Centro");
        EXPECT_EQ(ventana.windowTitle(), QString("Brinvaloto. Empresa: Salon Centro"));
        EXPECT_EQ(MenusVentanaPrincipal->Caption(), ventana.windowTitle());

        MostrarMensajeEstado("Listo");
        EXPECT_EQ(MensajeEstado(), QString("Listo"));

        auto* barra = ventana.addToolBar("Alquiler");
        barra->setObjectName("toolAlquiler");
        auto* menu = new QAction("Ventas", &ventana);
        menu->setObjectName("mnuVentas");
        ventana.show();
        MenusVentanaPrincipal->setVisibleControl("toolAlquiler", false);
        MenusVentanaPrincipal->setVisibleControl("mnuVentas", false);
        EXPECT_FALSE(barra->isVisible());
        EXPECT_FALSE(menu->isVisible());
        try {
            MenusVentanaPrincipal->setVisibleControl("mnuNoExiste", true);
            ADD_FAILURE() << "no error";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), 730);
        }
    }
    EXPECT_EQ(MenusVentanaPrincipal, nullptr);
    EXPECT_EQ(FormularioPrincipal(), nullptr);
}
