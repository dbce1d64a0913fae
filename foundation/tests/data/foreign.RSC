ÿÿÿÿCeci n'est pas un fichier de ressources.
