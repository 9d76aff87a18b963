#include "ui/screens/home/home_destinations.h"

#include "ui/kit/placeholder_screen.h"
#include "ui/screens/hub/live_tools_screen.h"

namespace vorela {

Screen* makeHomeDestination(HomeDestination destination) {
    switch (destination) {
    case HomeDestination::PhotoEditor:
        return new PlaceholderScreen(QStringLiteral("Editor de Fotos"));
    case HomeDestination::VideoEditor:
        return new PlaceholderScreen(QStringLiteral("Editor de Video"));
    case HomeDestination::LiveTools:
        return new LiveToolsScreen;
    case HomeDestination::Instructions:
        return new PlaceholderScreen(QStringLiteral("Instrucciones"));
    case HomeDestination::Contact:
        return new PlaceholderScreen(QStringLiteral("Contacto"));
    case HomeDestination::About:
        return new PlaceholderScreen(QStringLiteral("Acerca de"));
    case HomeDestination::Credits:
        return new PlaceholderScreen(QStringLiteral("Créditos"));
    }
    return nullptr;
}

}  // namespace vorela
