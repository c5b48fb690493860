#include "masters/ventanas/CampoCifra.h"

#include "core/modFormatos.h"
#include "core/ventanas/Teclado.h"
#include "ui/SalidaCampo.h"

#include <QLineEdit>

namespace brv {

void InstalarCampoCifra(QObject* dueno, QLineEdit* campo, std::optional<int> tipo)
{
    InstalarFiltroCampo(campo, TipoCampo::DecimalConSigno);
    // Installed last, so it runs first: the text is shown as its number
    // before the field's own check looks at it.
    campo->installEventFilter(new FiltroSalidaCampo(dueno, [campo, tipo](QObject*) {
        const QString texto = campo->text();
        if (texto.isEmpty())
            return;
        const QString mostrado = FormatearValor(ConvertirTextoASingle(texto), tipo);
        if (mostrado != texto)
            campo->setText(mostrado);
    }));
}

} // namespace brv
